/*
 * Lets the user arrange an amount into dated instalments, each with a portador code, and hands
 * them back through the shared list ParcelasPedido(). ConfirmarPagamentoCarteira fills the form's
 * fields and runs it; the first show event calls Prepara, which loads the stored instalments or
 * proposes new ones. The grid is the working copy, kept as text, and the including and deleting
 * buttons change only that. Finalizing turns the text back into instalments, replaces the shared
 * list, stores the boleto choice in tVarTemp and sets `confirmado`, without which the calling
 * function aborts.
 */
#include "sales/pagamento/UnitAtPedPagtoCC.h"

#include "sales/documento/DadosPagamentoPedido.h"

#include "sales/documento/Receber.h"
#include "sales/documento/Venda.h"

#include "frame/forms/Construcao.h"
#include "frame/config/Config.h"
#include "frame/core/Parcelas.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "finance/rotinas/UnitBoleto.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

TFormAt_PedPagtoCC::TFormAt_PedPagtoCC(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Pedido"));
    // These flags leave a title bar with no close button, so the dialog's own buttons are the
    // visible ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *lay = new QVBoxLayout(this);
    auto *titulo = NovoRotulo(this, "pnlTitulo", QStringLiteral("  Lançamento em Carteira"));
    lay->addWidget(titulo);
    auto *campos = new QGridLayout;
    edtVencto = NovoControle<TEditDate>(this, "edtVencto");
    edtValor = NovoEditMoeda(this, "edtValor");
    edtPort = NovoEdit(this, "edtPort");
    edtPort->setMaxLength(4);
    edtPort->setAlignment(Qt::AlignRight);
    edtNomePort = NovoRotulo(this, "edtNomePort");
    edtBanco = NovoEdit(this, "edtBanco");
    edtBancoNome = NovoRotulo(this, "edtBancoNome");
    cbEmitirBoleto = NovaCaixa(this, "cbEmitirBoleto", QStringLiteral("Emitir Boleto(s)"));
    campos->addWidget(new QLabel(QStringLiteral("Vencimento:"), this), 0, 0);
    campos->addWidget(edtVencto, 1, 0);
    campos->addWidget(new QLabel(QStringLiteral("Valor:"), this), 0, 1);
    campos->addWidget(edtValor, 1, 1);
    campos->addWidget(new QLabel(QStringLiteral("Portador:"), this), 0, 2);
    campos->addWidget(edtPort, 1, 2);
    campos->addWidget(edtNomePort, 1, 3);
    campos->addWidget(new QLabel(QStringLiteral("Banco:"), this), 2, 0);
    campos->addWidget(edtBanco, 3, 0);
    campos->addWidget(edtBancoNome, 3, 1, 1, 2);
    campos->addWidget(cbEmitirBoleto, 3, 3);
    lay->addLayout(campos);
    grid = new tGrade(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->SetColunas({QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Portador")});
    lay->addWidget(grid);
    auto *botoes = new QHBoxLayout;
    // Wraps each action in the protected button helper, so that the handlers can stop halfway with
    // a message. Cancelar only rejects and is connected directly.
    auto botao = [&](const QString &nome, const QString &texto, void (TFormAt_PedPagtoCC::*acao)()) {
        QPushButton *b = NovoBotaoProtegido(this, nome, texto, [this, acao] { (this->*acao)(); });
        botoes->addWidget(b);
        return b;
    };
    botao(QStringLiteral("btnIncluir"), QStringLiteral("Incluir"), &TFormAt_PedPagtoCC::btnIncluirClick);
    btnF3 = botao(QStringLiteral("btnF3"), QStringLiteral("F3 - Apagar"), &TFormAt_PedPagtoCC::btnF3Click);
    botao(QStringLiteral("btnF7"), QStringLiteral("F7 - Finalizar"), &TFormAt_PedPagtoCC::btnF7Click);
    auto *cancelar = NovoBotao(this, "btnCancelar", QStringLiteral("Cancelar"));
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    botoes->addWidget(cancelar);
    lay->addLayout(botoes);
    // editingFinished comes when the user leaves the field or presses Enter, not from setText, so
    // code that fills these fields has to deal with the name label itself.
    connect(edtPort, &QLineEdit::editingFinished, this,
            [this] { edtNomePort->setText(nomePortador(StrToInt2(edtPort->text()))); });
    connect(edtBanco, &QLineEdit::editingFinished, this, [this] {
        TQuery q;
        at_NomeDoBanco(StrToInt2(edtBanco->text()), q);
        edtBancoNome->setText(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
    });
}

// Preparation waits for the first show because the caller sets the fields after construction.
// `preparado_` keeps a later show from reloading the grid over the user's changes.
void TFormAt_PedPagtoCC::showEvent(QShowEvent *e)
{
    TFormPadrao::showEvent(e);
    if (!preparado_) ExecutaProtegido([this] { Prepara(); });
}

// An unknown code gives an empty name, not an error, so the grid cell is then just the code and
// its point.
QString TFormAt_PedPagtoCC::nomePortador(int codigo) const
{
    TQuery q;
    at_NomeDoPortadorCC(codigo, q);
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
}

// btnF7Click parses these cells back, so the date format and the "code.name" form of the third
// column must stay the same in both places.
void TFormAt_PedPagtoCC::adiciona(const QDate &vencto, Currency v, int portador)
{
    grid->Adicionar({vencto.toString(QStringLiteral("dd/MM/yyyy")), CurrToStr2(v),
                     QString::number(portador) + QLatin1Char('.') + nomePortador(portador)});
}

Currency TFormAt_PedPagtoCC::totalGrade() const
{
    Currency t;
    if (grid->Vazia()) return t;
    for (int l = 1; l < grid->RowCount(); ++l) t += StrToCurr2(grid->Cells(1, l));
    return t;
}

void TFormAt_PedPagtoCC::Prepara()
{
    preparado_ = true;
    confirmado = false;
    grid->Limpar();
    // Instalments stored earlier take precedence; the proposal further down is made only if they
    // leave the grid empty.
    for (const auto &p : ParcelasPedido()) adiciona(p.vencto.date(), p.valor, p.portador);
    TQuery c;
    at_BancoDoClienteCC(cliente, c);
    const int banco = c.IsEmpty() ? 0 : c.FieldByName(QStringLiteral("at_banco")).AsInteger();
    cbEmitirBoleto->setChecked(false);
    if (ve_Venda().pagtoBo) {
        cbEmitirBoleto->setChecked(true);
        if (banco > 0) {
            edtBanco->setText(QString::number(banco));
            edtBancoNome->setText(c.FieldByName(QStringLiteral("nome")).AsString().trimmed());
        }
    }
    if (grid->Vazia()) {
        // A count below one still proposes a single instalment for the whole amount, which also
        // keeps the divisor from being zero.
        const int n = nParcelas < 1 ? 1 : nParcelas;
        const QList<Currency> valores = DivideEmParcelas(valor, n);
        QDate vencto = dataBase.date();
        const int portador = SessaoAtual().inicio.portCC;
        for (int k = 1; k <= n; ++k) {
            // Each date builds on the one before. With 30 days to the first, an interval of 15 and
            // 1 March as base, three instalments fall on 31 March, 15 April and 30 April.
            vencto = vencto.addDays(k == 1 ? diasPrazo : diasIntervalo);
            adiciona(vencto, valores[k - 1], portador);
        }
    }
    // With a term in days, lines can be deleted only if the configuration allows changing due
    // dates.
    btnF3->setVisible(diasPrazo == 0 || tConfig::Liga(QStringLiteral("Ecf_AlterarVencto")));
    limpaEntrada();
}

void TFormAt_PedPagtoCC::limpaEntrada()
{
    if (!edtPort->text().trimmed().isEmpty()) edtPort->setText(QString::number(SessaoAtual().inicio.portCC));
    edtNomePort->clear();
    // Proposes what is still to be placed: of 100 with 60 in the grid, 40. The line must already
    // be in the grid for this to be right, hence the call after `adiciona`.
    edtValor->SetValor(valor - totalGrade());
    edtVencto->SetData(QDate());
    edtVencto->setFocus();
}

void TFormAt_PedPagtoCC::btnIncluirClick()
{
    VerificaEdits({edtVencto, edtValor, edtPort}, {QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Portador")});
    // Reaching the amount exactly is accepted: with 60 of 100 in the grid, 40 passes and 40.01
    // does not. The checks here have no else branches, so they count on Aviso not returning.
    if (totalGrade() + edtValor->Valor() > valor) Aviso(QStringLiteral("Valor lançado supera ao informado."));
    // An empty grid skips this limit, so one instalment can be entered even with `nParcelas` at
    // zero, in line with the minimum in Prepara.
    if (!grid->Vazia() && grid->RowCount() - 1 >= nParcelas)
        Aviso(QStringLiteral("Lançamento supera número de parcelas permitido (%1).").arg(nParcelas));
    const QDate vencto = edtVencto->Data();
    if (!vencto.isValid()) Aviso(QStringLiteral("A data informada é inválida."));
    adiciona(vencto, edtValor->Valor(), StrToInt2(edtPort->text()));
    limpaEntrada();
}

void TFormAt_PedPagtoCC::btnF3Click()
{
    if (grid->Vazia()) return;
    if (pergunta(QStringLiteral("Confirma exclusão?"))) grid->ExcluirLinha();
}

void TFormAt_PedPagtoCC::btnF7Click()
{
    // The account is loaded only when the box is ticked; otherwise the bank field is not checked.
    if (cbEmitirBoleto->isChecked() && !CarregarContaBoleto(StrToInt2(edtBanco->text())))
        Aviso(QStringLiteral("Por favor informe o banco referente ao boleto."));
    // Gathered in a local list first, so that a bad date in a later line leaves the shared
    // instalments untouched.
    QList<t_ParcelaPedido> novas;
    if (!grid->Vazia())
        for (int l = 1; l < grid->RowCount(); ++l) {
            const QDate d = QDate::fromString(grid->Cells(0, l).trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                Aviso(QStringLiteral("'%1' não é uma data válida.").arg(grid->Cells(0, l).trimmed()));
            t_ParcelaPedido p;
            p.vencto = QDateTime(d, QTime(0, 0));
            p.valor = StrToCurr2(grid->Cells(1, l));
            // Takes the digits before the first point, so "12.NAME" gives 12 even when the name
            // has points of its own.
            p.portador = grid->Cells(2, l).section(QLatin1Char('.'), 0, 0).trimmed().toInt();
            novas << p;
        }
    ParcelasPedido() = novas;
    if (cbEmitirBoleto->isChecked()) tVarTemp::SetEmitirBoleto(true);
    tVarTemp::SetBancoBoleto(edtBanco->text().trimmed());
    // The caller looks at this flag, not at the dialog's result, so it is set only after
    // everything has been stored.
    confirmado = true;
    accept();
}

// On a normal return the instalments are in ParcelasPedido(); leaving the dialog unconfirmed ends
// in the abort message. All fields must be set before Executa, since showing the form makes
// Prepara read them.
void ConfirmarPagamentoCarteira(int cliente, int nParcelas, int diasPrazo, Currency valor, const QDateTime &dataBase,
                                int diasIntervalo)
{
    auto f = std::make_unique<TFormAt_PedPagtoCC>();
    f->cliente = cliente;
    f->nParcelas = nParcelas;
    f->diasPrazo = diasPrazo;
    f->diasIntervalo = diasIntervalo;
    f->dataBase = dataBase;
    f->valor = valor;
    Dialogos::Executa(*f);
    if (!f->confirmado) MsgAlertaAborta(QStringLiteral("Dados para pagamento em Carteira não confirmado."));
}
