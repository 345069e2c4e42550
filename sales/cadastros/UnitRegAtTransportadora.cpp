#include "sales/cadastros/UnitRegAtTransportadora.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/db/DataSet.h"
#include "sales/documento/RegrasCadastros.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

TFormRegAtTransportadora::TFormRegAtTransportadora(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegAtTransportadora"));
    setWindowTitle(QStringLiteral("Transportadoras"));
    QWidget *c = pnlCampos();
    auto *g = new QGridLayout(c);
    int l = 0;
    auto linha = [&](const char *rotulo, QWidget *w, int col = 0, int largura = 1) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), c), l, col);
        g->addWidget(w, l, col + 1, 1, largura);
    };
    edtCODIGO = NovoPainel(c, "edtCODIGO", 60);
    linha("Código:", edtCODIGO);
    ++l;
    edtNOME = NovoEdit(c, "edtNOME", 30);
    linha("Nome:", edtNOME, 0, 3);
    ++l;
    edtENDERECO = NovoEdit(c, "edtENDERECO", 40);
    linha("Endereço:", edtENDERECO, 0, 3);
    ++l;
    edtBAIRRO = NovoEdit(c, "edtBAIRRO", 25);
    linha("Bairro:", edtBAIRRO);
    edtCEP = NovoEdit(c, "edtCEP", 10);
    edtCEP->setInputMask(QStringLiteral("99.999-999;_"));
    linha("CEP:", edtCEP, 2);
    ++l;
    edtMUNICIPIO = NovoEdit(c, "edtMUNICIPIO", 6);
    edtMUNICIPIO->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtMUNICIPIO));
    linha("Cidade:", edtMUNICIPIO);
    edtCIDADE = NovoPainel(c, "edtCIDADE", 60);
    g->addWidget(edtCIDADE, l, 2, 1, 2);
    ++l;
    edtESTADO = NovoPainel(c, "edtESTADO", 60);
    linha("Estado:", edtESTADO);
    ++l;
    edtCGCCPF = new TEditCPFCGC(c);
    edtCGCCPF->setObjectName(QStringLiteral("edtCGCCPF"));
    linha("CPF/CNPJ:", edtCGCCPF);
    edtINSCEST = NovoEdit(c, "edtINSCEST", 14);
    linha("Insc. Estadual:", edtINSCEST, 2);
    ++l;
    edtFONE1 = NovoEdit(c, "edtFONE1", 17);
    linha("Telefone (1):", edtFONE1);
    edtFONE2 = NovoEdit(c, "edtFONE2", 17);
    linha("Telefone (2):", edtFONE2, 2);
    ++l;
    edtFAX = NovoEdit(c, "edtFAX", 17);
    linha("Fax:", edtFAX);
    edtCONTATO = NovoEdit(c, "edtCONTATO", 30);
    linha("Contato:", edtCONTATO, 2);
    ++l;
    edtEMAIL = NovoEdit(c, "edtEMAIL", 60);
    linha("E-Mail:", edtEMAIL, 0, 3);
    ++l;
    edtSITE = NovoEdit(c, "edtSITE", 60);
    linha("Site:", edtSITE, 0, 3);
    g->setRowStretch(++l, 1);
    connect(edtMUNICIPIO, &QLineEdit::editingFinished, this, [this] { ExecutaProtegido([this] { edtMunicipioExit(); }); });
    SetModeIns(true);
}

void TFormRegAtTransportadora::FormShow()
{
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tTransport")), QStringLiteral("CODIGO"));
    TFormReg::FormShow();
}

void TFormRegAtTransportadora::cliDtSetAfterScroll()
{
    TFormReg::cliDtSetAfterScroll();
    edtMunicipioExit();
}

void TFormRegAtTransportadora::ProcIns()
{
    edtMUNICIPIO->setText(LeConfig(QStringLiteral("CADCIDADE")).trimmed());
    edtCEP->setText(LeConfig(QStringLiteral("CEP")).trimmed());
    edtBAIRRO->setText(LeConfig(QStringLiteral("BAIRRO")).trimmed());
    edtMunicipioExit();
}

void TFormRegAtTransportadora::edtMunicipioExit()
{
    const QString codigo = edtMUNICIPIO->text().trimmed();
    if (!codigo.isEmpty() && reg_Browser(*Dados().Modelo(QStringLiteral("tCidades")), codigo,
                                         {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UF")},
                                         {edtMUNICIPIO, edtCIDADE, edtESTADO}))
        return;
    // the name and state are shown only; the row keeps the code
    QString nome, uf;
    NomeUfCidade(edtMUNICIPIO->text().trimmed().toInt(), nome, uf);
    edtCIDADE->setText(nome);
    edtESTADO->setText(uf);
}
