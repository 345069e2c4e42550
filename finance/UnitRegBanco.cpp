/*
 * Keeps the firm's bank accounts and shows the collection fields that the typed bank number calls
 * for. The text of edtNBANCO drives the form: edtNBANCOExit reads it and shows or hides controls,
 * on leaving the field, on showing the form, after a scroll and after F5. The CNAB list is handled
 * by hand: cliDtSetAfterScroll loads it, the F4 and F5 handlers unlock it, and ProcSetValueFields
 * stores the checked value and locks it again.
 */
#include "finance/UnitRegBanco.h"

#include "finance/rotinas/CobrancaBancaria.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TFormRegBanco::TFormRegBanco(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegBanco"));
    setWindowTitle(QStringLiteral("Bancos"));
    SetValueFields(true);
    QWidget *p = pnlCampos();
    auto *g = new QGridLayout(p);
    int r = 0;
    // Captures p and g by reference, so each call builds in whichever parent and grid those
    // variables hold at that moment. It takes two grid columns, the label in col and the edit in
    // col + 1.
    auto campo = [&](const char *nome, const QString &rotulo, int tamanho, int linha, int col, bool digitos = false) {
        QLineEdit *e = digitos ? NovoEditDigitos(p, nome, tamanho) : NovoEdit(p, nome, tamanho);
        auto *l = new QLabel(rotulo, p);
        l->setBuddy(e);
        g->addWidget(l, linha, col);
        g->addWidget(e, linha, col + 1);
        return std::pair{e, l};
    };
    auto *codigo = NovoPainel(p, "edtCODIGO", 80);
    g->addWidget(new QLabel(QStringLiteral("Código:"), p), r, 0);
    g->addWidget(codigo, r, 1);
    ++r;
    campo("edtNOME", QStringLiteral("Descrição:"), 40, r, 0);
    ++r;
    edtNBANCO = campo("edtNBANCO", QStringLiteral("Nº Banco:"), 3, r, 0, true).first;
    auto *bancos = NovoBotao(p, "btnBancos", QStringLiteral("Código de Bancos Disponíveis"));
    g->addWidget(bancos, r, 2, 1, 2);
    ++r;
    campo("edtAGENCIA", QStringLiteral("Agência:"), 6, r, 0);
    campo("edtDVAGENCIA", QStringLiteral("DV:"), 1, r, 2);
    ++r;
    campo("edtCONTA", QStringLiteral("Conta:"), 10, r, 0);
    campo("edtDVCONTA", QStringLiteral("DV:"), 1, r, 2);
    ++r;
    auto *box = new QGroupBox(QStringLiteral("Configuração para emissão do Boleto de Cobrança"), p);
    g->addWidget(box, r, 0, 1, 4);
    auto *b = new QGridLayout(box);
    // From here campo places its fields inside the group box, because it sees the new p and g. The
    // row count starts again at 0 as the box has its own grid.
    p = box;
    g = b;
    r = 0;
    campo("edtCEDENTE", QStringLiteral("Cód.Cedente:"), 30, r, 0);
    campo("edtCARTEIRA", QStringLiteral("Carteira:"), 15, r, 2);
    ++r;
    std::tie(edtINFOAUX, lblINFOAUX) = campo("edtINFOAUX", QStringLiteral("Convênio:"), 20, r, 0);
    std::tie(edtVARIACAO, lblVARIACAO) = campo("edtVARIACAO", QStringLiteral("Variação:"), 10, r, 2);
    ++r;
    campo("edtCODTRANSMISSAO", QStringLiteral("Cód. Transmissão:"), 25, r, 0);
    std::tie(edtDIASBAIXA, lblDIASBAIXA) = campo("edtDIASBAIXA", QStringLiteral("N° Dias Devoluc:"), 2, r, 2, true);
    ++r;
    cbxCNAB = NovaLista(box, "cbxCNAB", {QStringLiteral("400"), QStringLiteral("240")});
    lblCNAB = new QLabel(QStringLiteral("CNAB:"), box);
    lblCNAB->setBuddy(cbxCNAB);
    b->addWidget(lblCNAB, r, 0);
    b->addWidget(cbxCNAB, r, 1);
    ++r;
    campo("edtLOCALPAG", QStringLiteral("Local do Pagamento:"), 50, r, 0);
    ++r;
    auto *instr = NovoControle<QPlainTextEdit>(box, "edtINSTRUCAO");
    auto *li = new QLabel(QStringLiteral("Instruções:"), box);
    li->setBuddy(instr);
    b->addWidget(li, r, 0);
    b->addWidget(instr, r, 1, 1, 3);
    cbxCNAB->setEnabled(false);
    AoSairProtegido(edtNBANCO, [this] { edtNBANCOExit(); });
    connect(bancos, &QPushButton::clicked, this, [this] { btnBancosClick(); });
}

void TFormRegBanco::FormShow()
{
    TTabela *modelo = Dados().Modelo(QStringLiteral("tChPagB"));
    // The model is dereferenced right after this, so Aviso has to leave the method by an exception
    // here.
    if (!modelo) Aviso(QStringLiteral("Função indisponível neste momento."));
    SetModeloDataSet(*modelo, QStringLiteral("CODIGO"));
    cliDtSet().Propriedades(QStringLiteral("CODIGO")).displayLabel = QStringLiteral("Código");
    cliDtSet().Propriedades(QStringLiteral("NOME")).displayLabel = QStringLiteral("Descrição");
    TFormReg::FormShow();
    edtNBANCOExit();
}

void TFormRegBanco::btnBancosClick() { Alo(TextoBancosDisponiveis()); }

void TFormRegBanco::edtNBANCOExit()
{
    const int n = StrToInt2(edtNBANCO->text());
    // Bank 1 shows the INFOAUX and VARIACAO fields, 104 shows INFOAUX and DIASBAIXA, 756 shows
    // only the CNAB list, and another number such as 33 hides them all.
    const bool aux = n == 1 || n == 104;
    lblINFOAUX->setVisible(aux);
    edtINFOAUX->setVisible(aux);
    lblINFOAUX->setText((n == 1 ? QStringLiteral("Convênio") : QStringLiteral("Modalidade Conta")) + QStringLiteral(":"));
    const bool editando = cliDtSet().State() == EstadoDataSet::Editando || cliDtSet().State() == EstadoDataSet::Inserindo;
    // Only a record being edited or inserted gets the fixed text. This method also runs after a
    // scroll, where writing it would put on screen a value that the record does not hold.
    if (n == 104 && editando) edtINFOAUX->setText(QStringLiteral("SIGCB"));
    lblDIASBAIXA->setVisible(n == 104);
    edtDIASBAIXA->setVisible(n == 104);
    lblVARIACAO->setVisible(n == 1);
    edtVARIACAO->setVisible(n == 1);
    lblCNAB->setVisible(n == 756);
    cbxCNAB->setVisible(n == 756);
}

void TFormRegBanco::cliDtSetAfterScroll()
{
    TFormReg::cliDtSetAfterScroll();
    const QString cnab = cliDtSet().Active() && !cliDtSet().IsEmpty()
                             ? cliDtSet().FieldByName(QStringLiteral("CNAB")).AsString().trimmed()
                             : QString();
    // "240" picks the second entry; another value, a blank or an empty dataset falls back to
    // "400".
    cbxCNAB->setCurrentIndex(cnab == QLatin1String("240") ? 1 : 0);
    cbxCNAB->setEnabled(false);
    edtNBANCOExit();
}

void TFormRegBanco::mF4Click()
{
    TFormReg::mF4Click();
    // Unlocked after the base call, so a scroll raised inside it, which locks the list, could not
    // undo this.
    cbxCNAB->setEnabled(true);
}

void TFormRegBanco::mF5Click()
{
    TFormReg::mF5Click();
    cbxCNAB->setCurrentIndex(0);
    cbxCNAB->setEnabled(true);
    edtNBANCOExit();
}

void TFormRegBanco::ProcSetValueFields()
{
    // a refused number of days leaves the input on it
    if (StrToInt2(edtNBANCO->text()) == 104)
        VerificaEdits({edtDIASBAIXA}, {QStringLiteral("N° Dias Baixa")});
    const int dias = StrToInt2(edtDIASBAIXA->text());
    // Accepts 15 to 99 days: 14 or 100 moves the focus. The line itself stops nothing; it places
    // the cursor before ConfereContaBancaria gets the same number.
    if (StrToInt2(edtNBANCO->text()) == 104 && (dias <= 14 || dias >= 100)) edtDIASBAIXA->setFocus();
    const QString cnab = ConfereContaBancaria(edtNBANCO->text(), StrToInt2(edtDIASBAIXA->text()), cbxCNAB->currentText());
    // The stored text is what ConfereContaBancaria returns, not the list's own text.
    cliDtSet().FieldByName(QStringLiteral("CNAB")).SetAsString(cnab);
    cbxCNAB->setEnabled(false);
}
