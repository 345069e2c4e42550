/*
 * Lays out the carrier form in code and binds it to the tTransport model, keyed by CODIGO. The
 * address part comes from shared helpers that receive this object twice, once as the form and once
 * as its set of address fields. The city display goes through one method, called when the
 * municipality field is left and again after a scroll to another record.
 */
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
    // The returned row is where the carrier's own fields continue, so the address block has to be
    // laid out first.
    int l = MontaEndereco(c, g, 0, 30, "edtESTADO", *this);
    edtCGCCPF = NovoControle<TEditCPFCGC>(c, "edtCGCCPF");
    LinhaRotulada(g, l, "CPF/CNPJ:", edtCGCCPF);
    LinhasDeTexto(c, g, l,
                  {{&edtINSCEST, "edtINSCEST", 14, "Insc. Estadual:", 2},
                   {&edtFONE1, "edtFONE1", 17, "Telefone (1):"},
                   {&edtFONE2, "edtFONE2", 17, "Telefone (2):", 2},
                   {&edtFAX, "edtFAX", 17, "Fax:"},
                   {&edtCONTATO, "edtCONTATO", 30, "Contato:", 2},
                   {&edtEMAIL, "edtEMAIL", 60, "E-Mail:", 0, 3},
                   {&edtSITE, "edtSITE", 60, "Site:", 0, 3}});
    g->setRowStretch(++l, 1);
    AoSairProtegido(edtMUNICIPIO, [this] { edtMunicipioExit(); });
    SetModeIns(true);
}

void TFormRegAtTransportadora::FormShow()
{
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tTransport")), QStringLiteral("CODIGO"));
    TFormReg::FormShow();
}

void TFormRegAtTransportadora::cliDtSetAfterScroll()
{
    // A scroll changes the municipality without the user leaving the field, so the city is worked
    // out again here, after the base class has done its part.
    TFormReg::cliDtSetAfterScroll();
    edtMunicipioExit();
}

void TFormRegAtTransportadora::ProcIns() { EnderecoDaEmpresa(*this, *this); }

void TFormRegAtTransportadora::edtMunicipioExit() { MostraCidade(*this, *this); }
