#include "sales/wholesale/UnitRegItemSe.h"

#include "sales/documento/NomesCadastro.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/session/Util.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

namespace {

void disponivel(const char *modelo)
{
    TTabela *m = Dados().Modelo(QString::fromLatin1(modelo));
    if (!m || !Dados().ExisteTabela(m->Tabela)) Aviso(QStringLiteral("Função indisponível neste momento."));
}

} // namespace

QString TextoIdadeItemSe(const QDate &nascimento, const QDate &hoje)
{
    if (!nascimento.isValid()) return QString();
    const int idade = tUtil::IdadeEmAnos(nascimento, hoje);
    return idade > 0 ? QStringLiteral("Idade: ") + QString::number(idade) : QString();
}

// ---- types ---------------------------------------------------------------------

TFormRegItemSeTipo::TFormRegItemSeTipo(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegItemSeTipo"));
    setWindowTitle(QStringLiteral("Cadastro de Tipo de Serviço"));
    auto *f = new QFormLayout(pnlCampos());
    edtCODIGO = NovoRotulo(pnlCampos(), "edtCODIGO");
    edtNOME = NovoEdit(pnlCampos(), "edtNOME", 40);
    edtTAMANHO = NovaLista(pnlCampos(), "edtTAMANHO", {QStringLiteral("Pequeno"), QStringLiteral("Médio"), QStringLiteral("Grande")});
    f->addRow(QStringLiteral("Código:"), edtCODIGO);
    f->addRow(QStringLiteral("Nome:"), edtNOME);
    f->addRow(QStringLiteral("Tamanho:"), edtTAMANHO);
    SetModeIns(true);
}

void TFormRegItemSeTipo::FormShow()
{
    disponivel("tItemSeTipo");
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tItemSeTipo")), QStringLiteral("CODIGO"));
    TFormReg::FormShow();
}

void TFormRegItemSeTipo::ProcIns()
{
    cliDtSet().FieldByName(QStringLiteral("DTCADASTRO")).SetValue(QDateTime::currentDateTime());
}

void TFormRegItemSeTipo::cliDtSetAfterScroll()
{
    TFormReg::cliDtSetAfterScroll();
    const TField *t = cliDtSet().FindField(QStringLiteral("TAMANHO"));
    const QString v = t ? t->AsString().trimmed() : QString();
    edtTAMANHO->setCurrentIndex(v == QLatin1String("P") ? 0 : v == QLatin1String("M") ? 1 : v == QLatin1String("G") ? 2 : -1);
}

// ---- objects -------------------------------------------------------------------

TFormRegItemSe::TFormRegItemSe(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegItemSe"));
    veiculos_ = tConfig::ServCtrl() == 1;
    vinculaModelo_ = tConfig::Liga(QStringLiteral("OsVincularModeloCadastro"));
    setWindowTitle(veiculos_ ? QStringLiteral("Automóveis") : QStringLiteral("Animais"));
    auto *f = new QFormLayout(pnlCampos());
    QWidget *p = pnlCampos();
    edtCODIGO = NovoRotulo(p, "edtCODIGO");
    edtMODELO = NovoEdit(p, "edtMODELO", 30);
    edtANO = NovoEditDigitos(p, "edtANO", 4);
    edtNASCIMENTO = NovoControle<TEditDate>(p, "edtNASCIMENTO");
    lblIdade = NovoRotulo(p, "lblIdade");
    edtFABRICANTE = NovoEdit(p, "edtFABRICANTE", 30);
    edtCODITEMSETIPO = NovoEditDigitos(p, "edtCODITEMSETIPO", 6);
    edtNomeTipo = NovoRotulo(p, "edtNomeTipo");
    edtCOR = NovoEdit(p, "edtCOR", 25);
    edtPLACA = NovoEdit(p, "edtPLACA", 8);
    edtPLACA->setInputMask(QStringLiteral("NNN-NNNN;_"));
    edtSEXO = NovaLista(p, "edtSEXO", {QStringLiteral("Macho"), QStringLiteral("Fêmea")});
    edtCHASSI = NovoEdit(p, "edtCHASSI", 30);
    edtPESSOA = NovoEditDigitos(p, "edtPESSOA", 6);
    edtNomePessoa = NovoRotulo(p, "edtNomePessoa");
    edtFone = NovoRotulo(p, "edtFone");
    edtOBS = NovoControle<QPlainTextEdit>(p, "edtOBS");
    edtCODFIL = NovoEditDigitos(p, "edtCODFIL", 4);
    edtNomeFilial = NovoRotulo(p, "edtNomeFilial");
    edtCADASTRO = NovoControle<TEditDate>(p, "edtCADASTRO");
    lblModelo = new QLabel(QStringLiteral("Modelo:"), p);
    lblAno = new QLabel(veiculos_ ? QStringLiteral("Ano:") : QStringLiteral("Nascimento:"), p);
    lblPlaca = new QLabel(veiculos_ ? QStringLiteral("Placa:") : QStringLiteral("Sexo:"), p);
    lblFabricante = new QLabel(veiculos_ ? QStringLiteral("Fabricante:") : QStringLiteral("Raça:"), p);
    lblChassi = new QLabel(QStringLiteral("Chassi:"), p);
    f->addRow(QStringLiteral("Código:"), edtCODIGO);
    f->addRow(lblModelo, edtMODELO);
    if (veiculos_) {
        f->addRow(lblAno, edtANO);
        edtNASCIMENTO->setVisible(false);
        edtSEXO->setVisible(false);
        lblIdade->setVisible(false);
    } else {
        f->addRow(lblAno, edtNASCIMENTO);
        f->addRow(QString(), lblIdade);
        edtANO->setVisible(false);
        edtCHASSI->setVisible(false);
        lblChassi->setVisible(false);
        edtPLACA->setVisible(false);
    }
    if (vinculaModelo_) {
        f->addRow(QStringLiteral("Tipo:"), edtCODITEMSETIPO);
        f->addRow(QString(), edtNomeTipo);
        edtFABRICANTE->setVisible(false);
        lblFabricante->setVisible(false);
    } else {
        f->addRow(lblFabricante, edtFABRICANTE);
        edtFABRICANTE->setMinimumWidth(360);
        edtCODITEMSETIPO->setVisible(false);
        edtNomeTipo->setVisible(false);
    }
    f->addRow(QStringLiteral("Cor:"), edtCOR);
    f->addRow(lblPlaca, veiculos_ ? static_cast<QWidget *>(edtPLACA) : edtSEXO);
    if (veiculos_) f->addRow(lblChassi, edtCHASSI);
    f->addRow(QStringLiteral("Proprietário:"), edtPESSOA);
    f->addRow(QString(), edtNomePessoa);
    f->addRow(QString(), edtFone);
    f->addRow(QStringLiteral("Observação:"), edtOBS);
    f->addRow(QStringLiteral("Filial:"), edtCODFIL);
    f->addRow(QString(), edtNomeFilial);
    f->addRow(QStringLiteral("Cadastro:"), edtCADASTRO);
    connect(edtNASCIMENTO, &QLineEdit::editingFinished, this, [this] { edtNASCIMENTOExit(); });
    connect(edtPESSOA, &QLineEdit::editingFinished, this, [this] { edtPESSOAExit(); });
    connect(edtCODFIL, &QLineEdit::editingFinished, this, [this] { edtCODFILExit(); });
    connect(edtCODITEMSETIPO, &QLineEdit::editingFinished, this, [this] { edtCODITEMSETIPOExit(); });
    SetModeIns(true);
    SetModeAoIniciarF7(true);
    SetBeforePost(true);
}

void TFormRegItemSe::FormShow()
{
    disponivel("tItemSe");
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tItemSe")), QStringLiteral("CODIGO"));
    lblModelo->setText(cliDtSet().FindField(QStringLiteral("MODELO")) ? cliDtSet().FieldByName(QStringLiteral("MODELO")).DisplayLabel() +
                                                                            QStringLiteral(":")
                                                                      : QStringLiteral("Modelo:"));
    TFormReg::FormShow();
}

void TFormRegItemSe::cliDtSetAfterScroll()
{
    TFormReg::cliDtSetAfterScroll();
    edtNASCIMENTOExit();
    edtPESSOAExit();
    edtCODFILExit();
    edtCODITEMSETIPOExit();
}

void TFormRegItemSe::edtNASCIMENTOExit()
{
    if (!veiculos_) lblIdade->setText(TextoIdadeItemSe(edtNASCIMENTO->Data()));
}

void TFormRegItemSe::edtPESSOAExit()
{
    const int cod = StrToInt2(edtPESSOA->text());
    edtNomePessoa->setText(ve_NomeNoCadastro(QStringLiteral("cliente"), cod));
    edtFone->setText(ve_NomeNoCadastro(QStringLiteral("cliente"), cod, QStringLiteral("fone1")));
}

void TFormRegItemSe::edtCODFILExit()
{
    edtNomeFilial->setText(ve_NomeNoCadastro(QStringLiteral("filiais"), StrToInt2(edtCODFIL->text()), QStringLiteral("fantasia")));
}

void TFormRegItemSe::edtCODITEMSETIPOExit()
{
    edtNomeTipo->setText(ve_NomeNoCadastro(QStringLiteral("itemsetipo"), StrToInt2(edtCODITEMSETIPO->text())));
}

void TFormRegItemSe::ProcIns()
{
    edtCODFIL->setText(QString::number(SessaoAtual().codFilial));
    edtCODFILExit();
    edtCADASTRO->SetData(QDate::currentDate());
}

void TFormRegItemSe::ProcAoIniciarF7()
{
    if (!vinculaModelo_) return;
    VerificaEdits({edtCODITEMSETIPO, edtPESSOA, edtCODFIL}, {QStringLiteral("Tipo"), QStringLiteral("Cliente"), QStringLiteral("Filial")});
    if (edtPLACA->isVisibleTo(this) && edtPLACA->text().remove(QLatin1Char('-')).trimmed().isEmpty())
        Aviso(QStringLiteral("A placa é obrigatória!"));
}

void TFormRegItemSe::ProcBeforePost()
{
    if (vinculaModelo_ && veiculos_) cliDtSet().FieldByName(QStringLiteral("MODELO")).SetValue(edtNomeTipo->text());
}
