#include "fiscal/mdfe/UnitRegVeiculoTransporte.h"

#include "frame/controls/Edits.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/forms/Construcao.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QStringList Carrocerias = {QStringLiteral("01-Não Aplicável"), QStringLiteral("02-Aberta"),
                                 QStringLiteral("03-Fechada/Baú"), QStringLiteral("04-Granelera"),
                                 QStringLiteral("05-Porta Conteiner"), QStringLiteral("06-Sider")};
const QStringList Rodados = {QStringLiteral("01-Truck"), QStringLiteral("02-Toco"), QStringLiteral("03-Cavalo Mecânico"),
                             QStringLiteral("04-VAN"), QStringLiteral("05-Utilitários"), QStringLiteral("06-Outros")};
const QStringList Proprietarios = {QStringLiteral("01-TAC Agregado"), QStringLiteral("02-TAC Independente"),
                                   QStringLiteral("03-Outros")};

QComboBox *combo(QWidget *pai, const char *nome, const QStringList &itens)
{
    auto *c = NovaLista(pai, nome, itens);
    c->setCurrentIndex(-1);
    return c;
}

// The item that begins with the stored code in two digits; none when blank
// or unknown.
void selecionaCodigo(QComboBox *c, const QString &armazenado)
{
    const QString t = armazenado.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    int indice = -1;
    if (ok) {
        const QString prefixo = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(prefixo)) {
                indice = i;
                break;
            }
    }
    c->setCurrentIndex(indice);
}

QString codigoDoCombo(const QComboBox *c)
{
    return c->currentIndex() < 0 ? QString() : c->currentText().left(2).trimmed();
}

}  // namespace

TFormRegVeiculoTransporte::TFormRegVeiculoTransporte(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegVeiculoTransporte"));
    setWindowTitle(QStringLiteral("Cadastro de Veículo para Transporte"));
    SetModeIns(true);
    SetValueFields(true);
    auto *raiz = new QVBoxLayout(pnlCampos());
    auto *topo = new QFormLayout;
    edtCODIGO = new QLabel(pnlCampos());
    edtCODIGO->setObjectName(QStringLiteral("edtCODIGO"));
    edtCODIGO->setFrameShape(QFrame::Panel);
    edtCODIGO->setFrameShadow(QFrame::Sunken);
    topo->addRow(QStringLiteral("Código:"), edtCODIGO);
    raiz->addLayout(topo);
    auto *paginas = new QTabWidget(pnlCampos());
    raiz->addWidget(paginas);

    auto *tracao = new QWidget(paginas);
    auto *ft = new QFormLayout(tracao);
    edtMODELO = NovoEdit(tracao, "edtMODELO", 25);
    edtPLACAVEICULO = NovoEdit(tracao, "edtPLACAVEICULO", 7);
    edtRNTRCVEICULO = NovoEdit(tracao, "edtRNTRCVEICULO", 8);
    edtTARAVEICULO = NovoEditNum(tracao, "edtTARAVEICULO", 3);
    edtCAPACIDADEVEICULO = NovoEditNum(tracao, "edtCAPACIDADEVEICULO", 3);
    boxCarroceriaVeiculo = combo(tracao, "boxCarroceriaVeiculo", Carrocerias);
    boxRodadoVeiculo = combo(tracao, "boxRodadoVeiculo", Rodados);
    edtUFVEICULO = NovoEdit(tracao, "edtUFVEICULO", 2);
    edtFLAGNAOPROPVEICULO = new QCheckBox(QStringLiteral("O proprietário não é o emitente"), tracao);
    edtFLAGNAOPROPVEICULO->setObjectName(QStringLiteral("edtFLAGNAOPROPVEICULO"));
    boxTipoProprietarioNaoPropVeiculo = combo(tracao, "boxtipoproprietarionaopropveiculo", Proprietarios);
    edtCPFCNPJNAOPROPVEICULO = new TEditCPFCGC(tracao);
    edtCPFCNPJNAOPROPVEICULO->setObjectName(QStringLiteral("edtCPFCNPJNAOPROPVEICULO"));
    edtNOMENAOPROPVEICULO = NovoEdit(tracao, "edtNOMENAOPROPVEICULO", 20);
    edtIENAOPROPVEICULO = NovoEdit(tracao, "edtIENAOPROPVEICULO", 15);
    ft->addRow(QStringLiteral("Modelo:"), edtMODELO);
    ft->addRow(QStringLiteral("Placa:"), edtPLACAVEICULO);
    ft->addRow(QStringLiteral("RNTRC:"), edtRNTRCVEICULO);
    ft->addRow(QStringLiteral("Tara (KG)"), edtTARAVEICULO);
    ft->addRow(QStringLiteral("Capacidade (KG)"), edtCAPACIDADEVEICULO);
    ft->addRow(QStringLiteral("Carroceria:"), boxCarroceriaVeiculo);
    ft->addRow(QStringLiteral("Rodado:"), boxRodadoVeiculo);
    ft->addRow(QStringLiteral("UF:"), edtUFVEICULO);
    ft->addRow(edtFLAGNAOPROPVEICULO);
    ft->addRow(QStringLiteral("Tipo proprietário:"), boxTipoProprietarioNaoPropVeiculo);
    ft->addRow(QStringLiteral("CPF/CNPJ:"), edtCPFCNPJNAOPROPVEICULO);
    ft->addRow(QStringLiteral("Nome:"), edtNOMENAOPROPVEICULO);
    ft->addRow(QStringLiteral("Insc. Estadual/RG:"), edtIENAOPROPVEICULO);
    paginas->addTab(tracao, QStringLiteral("Veículo de Tração"));

    auto *reboque = new QWidget(paginas);
    auto *fr = new QFormLayout(reboque);
    edtPLACAREBOQUE = NovoEdit(reboque, "edtPLACAREBOQUE", 7);
    edtRNTRCREBOQUE = NovoEdit(reboque, "edtRNTRCREBOQUE", 8);
    edtTARAREBOQUE = NovoEditNum(reboque, "edtTARAREBOQUE", 3);
    edtCAPACIDADEREBOQUE = NovoEditNum(reboque, "edtCAPACIDADEREBOQUE", 3);
    boxCarroceriaReboque = combo(reboque, "boxCarroceriaReboque", Carrocerias);
    edtUFREBOQUE = NovoEdit(reboque, "edtUFREBOQUE", 2);
    edtFLAGNAOPROPREBOQUE = new QCheckBox(QStringLiteral("O proprietário não é o emitente"), reboque);
    edtFLAGNAOPROPREBOQUE->setObjectName(QStringLiteral("edtFlagNAoPropReboque"));
    boxTipoProprietarioNaoPropReboque = combo(reboque, "boxTipoProprietarioNaoPropReboque", Proprietarios);
    edtCPFCNPJNAOPROPREBOQUE = new TEditCPFCGC(reboque);
    edtCPFCNPJNAOPROPREBOQUE->setObjectName(QStringLiteral("edtCPFCNPJNAOPROPREBOQUE"));
    edtNOMENAOPROPREBOQUE = NovoEdit(reboque, "edtNOMENAOPROPREBOQUE", 20);
    edtIENAOPROPREBOQUE = NovoEdit(reboque, "edtIENAOPROPREBOQUE", 15);
    fr->addRow(QStringLiteral("Placa:"), edtPLACAREBOQUE);
    fr->addRow(QStringLiteral("RNTRC:"), edtRNTRCREBOQUE);
    fr->addRow(QStringLiteral("Tara (KG)"), edtTARAREBOQUE);
    fr->addRow(QStringLiteral("Capacidade (KG)"), edtCAPACIDADEREBOQUE);
    fr->addRow(QStringLiteral("Carroceria:"), boxCarroceriaReboque);
    fr->addRow(QStringLiteral("UF:"), edtUFREBOQUE);
    fr->addRow(edtFLAGNAOPROPREBOQUE);
    fr->addRow(QStringLiteral("Tipo proprietário:"), boxTipoProprietarioNaoPropReboque);
    fr->addRow(QStringLiteral("CPF/CNPJ:"), edtCPFCNPJNAOPROPREBOQUE);
    fr->addRow(QStringLiteral("Nome:"), edtNOMENAOPROPREBOQUE);
    fr->addRow(QStringLiteral("Insc. Estadual/RG:"), edtIENAOPROPREBOQUE);
    paginas->addTab(reboque, QStringLiteral("Reboque"));
}

void TFormRegVeiculoTransporte::FormShow()
{
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tVeiculoTransporte")), QStringLiteral("CODIGO"));
    TFormReg::FormShow();
}

void TFormRegVeiculoTransporte::cliDtSetAfterScroll()
{
    TFormReg::cliDtSetAfterScroll();
    const TTabela &ds = cliDtSet();
    const bool tem = ds.Active() && !ds.IsEmpty() && ds.State() != EstadoDataSet::Inserindo;
    const auto texto = [&](const char *coluna) {
        const TField *f = tem ? ds.FindField(QString::fromLatin1(coluna)) : nullptr;
        return f ? f->AsString() : QString();
    };
    selecionaCodigo(boxCarroceriaVeiculo, texto("CARROCERIAVEICULO"));
    selecionaCodigo(boxRodadoVeiculo, texto("RODADOVEICULO"));
    selecionaCodigo(boxCarroceriaReboque, texto("CARROCERIAREBOQUE"));
    selecionaCodigo(boxTipoProprietarioNaoPropVeiculo, texto("TIPOPROPRIETARIONAOPROPVEICULO"));
    selecionaCodigo(boxTipoProprietarioNaoPropReboque, texto("TIPOPROPRIETARIONAOPROPREBOQUE"));
}

void TFormRegVeiculoTransporte::ProcIns()
{
    // a new vehicle never inherits the body and wheel types of the one shown before
    boxCarroceriaVeiculo->setCurrentIndex(-1);
    boxCarroceriaReboque->setCurrentIndex(-1);
    boxRodadoVeiculo->setCurrentIndex(-1);
    cliDtSet().FieldByName(QStringLiteral("DATAHORA")).SetAsDateTime(QDateTime::currentDateTime());
}

void TFormRegVeiculoTransporte::ProcSetValueFields()
{
    VerificaEdits({edtMODELO, edtPLACAVEICULO, edtUFVEICULO, boxCarroceriaVeiculo, boxRodadoVeiculo},
                  {QStringLiteral("Modelo Veículo"), QStringLiteral("Placa"), QStringLiteral("UF Veículo"),
                   QStringLiteral("Carroceria Veículo"), QStringLiteral("Rodado Veículo")});
    TTabela &ds = cliDtSet();
    ds.FieldByName(QStringLiteral("CARROCERIAVEICULO")).SetAsString(codigoDoCombo(boxCarroceriaVeiculo));
    ds.FieldByName(QStringLiteral("RODADOVEICULO")).SetAsString(codigoDoCombo(boxRodadoVeiculo));
    ds.FieldByName(QStringLiteral("CARROCERIAREBOQUE")).SetAsString(codigoDoCombo(boxCarroceriaReboque));
    ds.FieldByName(QStringLiteral("TIPOPROPRIETARIONAOPROPVEICULO"))
        .SetAsString(codigoDoCombo(boxTipoProprietarioNaoPropVeiculo));
    ds.FieldByName(QStringLiteral("TIPOPROPRIETARIONAOPROPREBOQUE"))
        .SetAsString(codigoDoCombo(boxTipoProprietarioNaoPropReboque));
    ds.FieldByName(QStringLiteral("DATAHORA")).SetAsDateTime(QDateTime::currentDateTime());
    ds.FieldByName(QStringLiteral("USUARIO")).SetAsInteger(SessaoAtual().codUsuario);
}
