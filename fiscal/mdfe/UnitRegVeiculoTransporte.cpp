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
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setCurrentIndex(-1);
    return c;
}

TEditNum *peso(QWidget *pai, const char *nome)
{
    auto *e = new TEditNum(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDecimais(3);
    e->SetNegativo(false);
    return e;
}

// The controls the traction vehicle's page and the trailer's share.
struct Pagina
{
    QLineEdit *&placa, *&rntrc;
    TEditNum *&tara, *&capacidade;
    QComboBox *&carroceria;
    QLineEdit *&uf;
    QCheckBox *&naoProprietario;
    QComboBox *&tipoProprietario;
    TEditCPFCGC *&cpfCnpj;
    QLineEdit *&nome, *&ie;
};

// Builds into `p` a vehicle's page of `paginas`: its edits named by their root and `sufixo`,
// the body, owner flag and owner type lists by the names given; `modelo` and
// `rodado`, when given, are the traction vehicle's own rows (first, and after
// the body).
void paginaDeVeiculo(const Pagina &p, QTabWidget *paginas, const QString &titulo, const char *sufixo, const char *carroceria,
                     const char *flag, const char *tipo, QLineEdit **modelo = nullptr, QComboBox **rodado = nullptr)
{
    auto *w = new QWidget(paginas);
    auto *f = new QFormLayout(w);
    const auto nome = [sufixo](const char *raiz) { return QByteArray(raiz) + sufixo; };
    if (modelo) *modelo = NovoEdit(w, "edtMODELO", 25);
    p.placa = NovoEdit(w, nome("edtPLACA"), 7);
    p.rntrc = NovoEdit(w, nome("edtRNTRC"), 8);
    p.tara = peso(w, nome("edtTARA").constData());
    p.capacidade = peso(w, nome("edtCAPACIDADE").constData());
    p.carroceria = combo(w, carroceria, Carrocerias);
    if (rodado) *rodado = combo(w, "boxRodadoVeiculo", Rodados);
    p.uf = NovoEdit(w, nome("edtUF"), 2);
    p.naoProprietario = NovaCaixa(w, flag, QStringLiteral("O proprietário não é o emitente"));
    p.tipoProprietario = combo(w, tipo, Proprietarios);
    p.cpfCnpj = NovoControle<TEditCPFCGC>(w, nome("edtCPFCNPJNAOPROP"));
    p.nome = NovoEdit(w, nome("edtNOMENAOPROP"), 20);
    p.ie = NovoEdit(w, nome("edtIENAOPROP"), 15);
    if (modelo) f->addRow(QStringLiteral("Modelo:"), *modelo);
    f->addRow(QStringLiteral("Placa:"), p.placa);
    f->addRow(QStringLiteral("RNTRC:"), p.rntrc);
    f->addRow(QStringLiteral("Tara (KG)"), p.tara);
    f->addRow(QStringLiteral("Capacidade (KG)"), p.capacidade);
    f->addRow(QStringLiteral("Carroceria:"), p.carroceria);
    if (rodado) f->addRow(QStringLiteral("Rodado:"), *rodado);
    f->addRow(QStringLiteral("UF:"), p.uf);
    f->addRow(p.naoProprietario);
    f->addRow(QStringLiteral("Tipo proprietário:"), p.tipoProprietario);
    f->addRow(QStringLiteral("CPF/CNPJ:"), p.cpfCnpj);
    f->addRow(QStringLiteral("Nome:"), p.nome);
    f->addRow(QStringLiteral("Insc. Estadual/RG:"), p.ie);
    paginas->addTab(w, titulo);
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
    edtCODIGO = NovoControle<QLabel>(pnlCampos(), "edtCODIGO");
    edtCODIGO->setFrameShape(QFrame::Panel);
    edtCODIGO->setFrameShadow(QFrame::Sunken);
    topo->addRow(QStringLiteral("Código:"), edtCODIGO);
    raiz->addLayout(topo);
    auto *paginas = new QTabWidget(pnlCampos());
    raiz->addWidget(paginas);

    paginaDeVeiculo({edtPLACAVEICULO, edtRNTRCVEICULO, edtTARAVEICULO, edtCAPACIDADEVEICULO, boxCarroceriaVeiculo, edtUFVEICULO,
                     edtFLAGNAOPROPVEICULO, boxTipoProprietarioNaoPropVeiculo, edtCPFCNPJNAOPROPVEICULO, edtNOMENAOPROPVEICULO,
                     edtIENAOPROPVEICULO},
                    paginas, QStringLiteral("Veículo de Tração"), "VEICULO", "boxCarroceriaVeiculo", "edtFLAGNAOPROPVEICULO",
                    "boxtipoproprietarionaopropveiculo", &edtMODELO, &boxRodadoVeiculo);
    paginaDeVeiculo({edtPLACAREBOQUE, edtRNTRCREBOQUE, edtTARAREBOQUE, edtCAPACIDADEREBOQUE, boxCarroceriaReboque, edtUFREBOQUE,
                     edtFLAGNAOPROPREBOQUE, boxTipoProprietarioNaoPropReboque, edtCPFCNPJNAOPROPREBOQUE, edtNOMENAOPROPREBOQUE,
                     edtIENAOPROPREBOQUE},
                    paginas, QStringLiteral("Reboque"), "REBOQUE", "boxCarroceriaReboque", "edtFlagNAoPropReboque",
                    "boxTipoProprietarioNaoPropReboque");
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
