#include "sales/cadastros/UnitRegAtTransportadora.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/db/Dados.h"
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
    auto edit = [c](const char *nome, int max) {
        auto *e = new QLineEdit(c);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(max);
        return e;
    };
    auto painel = [c](const char *nome) {
        auto *p = new QLabel(c);
        p->setObjectName(QString::fromLatin1(nome));
        p->setFrameShape(QFrame::Panel);
        p->setMinimumWidth(60);
        return p;
    };
    auto linha = [&](const char *rotulo, QWidget *w, int col = 0, int largura = 1) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), c), l, col);
        g->addWidget(w, l, col + 1, 1, largura);
    };
    edtCODIGO = painel("edtCODIGO");
    linha("Código:", edtCODIGO);
    ++l;
    edtNOME = edit("edtNOME", 30);
    linha("Nome:", edtNOME, 0, 3);
    ++l;
    edtENDERECO = edit("edtENDERECO", 40);
    linha("Endereço:", edtENDERECO, 0, 3);
    ++l;
    edtBAIRRO = edit("edtBAIRRO", 25);
    linha("Bairro:", edtBAIRRO);
    edtCEP = edit("edtCEP", 10);
    edtCEP->setInputMask(QStringLiteral("99.999-999;_"));
    linha("CEP:", edtCEP, 2);
    ++l;
    edtMUNICIPIO = edit("edtMUNICIPIO", 6);
    edtMUNICIPIO->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtMUNICIPIO));
    linha("Cidade:", edtMUNICIPIO);
    edtCIDADE = painel("edtCIDADE");
    g->addWidget(edtCIDADE, l, 2, 1, 2);
    ++l;
    edtESTADO = painel("edtESTADO");
    linha("Estado:", edtESTADO);
    ++l;
    edtCGCCPF = new TEditCPFCGC(c);
    edtCGCCPF->setObjectName(QStringLiteral("edtCGCCPF"));
    linha("CPF/CNPJ:", edtCGCCPF);
    edtINSCEST = edit("edtINSCEST", 14);
    linha("Insc. Estadual:", edtINSCEST, 2);
    ++l;
    edtFONE1 = edit("edtFONE1", 17);
    linha("Telefone (1):", edtFONE1);
    edtFONE2 = edit("edtFONE2", 17);
    linha("Telefone (2):", edtFONE2, 2);
    ++l;
    edtFAX = edit("edtFAX", 17);
    linha("Fax:", edtFAX);
    edtCONTATO = edit("edtCONTATO", 30);
    linha("Contato:", edtCONTATO, 2);
    ++l;
    edtEMAIL = edit("edtEMAIL", 60);
    linha("E-Mail:", edtEMAIL, 0, 3);
    ++l;
    edtSITE = edit("edtSITE", 60);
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
