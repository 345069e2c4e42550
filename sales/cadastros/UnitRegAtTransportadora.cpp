#include "sales/cadastros/UnitRegAtTransportadora.h"

#include "frame/controls/Edits.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/db/DataSet.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TFormRegAtTransportadora::TFormRegAtTransportadora(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegAtTransportadora"));
    setWindowTitle(QStringLiteral("Transportadoras"));
    QWidget *c = pnlCampos();
    auto *g = new QGridLayout(c);
    int l = MontaEndereco(c, g, 0, 30, "edtESTADO", *this);
    auto linha = [&](const char *rotulo, QWidget *w, int col = 0, int largura = 1) { LinhaRotulada(g, l, rotulo, w, col, largura); };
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

void TFormRegAtTransportadora::ProcIns() { EnderecoDaEmpresa(*this, *this); }

void TFormRegAtTransportadora::edtMunicipioExit() { MostraCidade(*this, *this); }
