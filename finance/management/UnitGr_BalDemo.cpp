/*
 * Prints the balances of the management ledger and the chart of accounts. The balance dialog turns
 * its widgets into a ParametrosBalanco, gets the rows from DemonstrativoSaldos and hands them to a
 * report that copies them into its own memory source; the chart report fills its source from a
 * query instead. Both lay out their columns with the same helper and work out the account name row
 * by row while printing. SaldosDoDia takes the same path through geraRelat without showing the
 * dialog.
 */
#include "finance/management/UnitGr_BalDemo.h"

#include "finance/management/ControlesGr.h"
#include "finance/management/razao/PlanoContas.h"
#include "finance/management/razao/RazaoGerencial.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/FormMsgStatus.h"
#include "frame/session/Sessao.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace gerencial;

namespace {

// Bold and italic exclude each other here: a name that is not bold is italic.
void fonteNome(TControleRelat &c, bool negrito)
{
    QFont f = RelFontePadrao(8);
    f.setBold(negrito);
    f.setItalic(!negrito);
    c.fonte = f;
}

// campo serves both as the field name and as the ending of the control names, so CONTA gives
// lblCONTA and dbtCONTA.
struct Coluna {
    const char *campo, *titulo;
    double largura;
    bool direita;
};

// Heading and detail controls side by side from `x`.
void colunas(TFormRelat &r, double x, const QList<Coluna> &cs)
{
    for (const Coluna &c : cs) {
        const QString campo = QString::fromLatin1(c.campo);
        TControleRelat &t = r.Adiciona(r.bndCabecalho, QStringLiteral("lbl") + campo, TipoControleRelat::Rotulo,
                                       QString::fromUtf8(c.titulo), QRectF(x, 0.5, c.largura, 4));
        t.fonte = RelFontePadrao(8, true);
        // NOME is a label and not a field, because the sources have no such column; its text is
        // set for each row by the BeforePrint step of nomesPelaConta.
        TControleRelat &d = r.Adiciona(r.bndDetalhe, QStringLiteral("dbt") + campo,
                                       campo == u"NOME" ? TipoControleRelat::Rotulo : TipoControleRelat::Campo, campo,
                                       QRectF(x, 0, c.largura, 4));
        if (c.direita) t.alinhamento = d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        // One unit is left between columns: from 0, a width of 22 puts the next column at 23, and
        // a width of 60 puts the one after it at 84.
        x += c.largura + 1;
    }
    r.bndCabecalho.Height = 5;
    r.bndDetalhe.Height = 4;
}

// The name column printed by getNomePrint, for each row of the source.
void nomesPelaConta(TFormRelat &r, const QString &analiticas)
{
    // The callback runs after the report's constructor has ended, so analiticas is captured by
    // value; a reference would point to a string that is gone.
    r.bndDetalhe.BeforePrint = [analiticas](TBandaRelat &b, const RelContexto &ctx) {
        if (TControleRelat *n = b.Controle(QStringLiteral("dbtNOME")))
            TFormRelatGerencialPlacon::getNomePrint(*n, ctx.valor(QStringLiteral("CONTA")).toString(),
                                                    ctx.valor(QStringLiteral("NOMECONTA")).toString(), analiticas);
        return true;
    };
}

}  // namespace

// ---- dialog ------------------------------------------------------------------------------------

TFormGr_BalDemo::TFormGr_BalDemo(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormGr_BalDemo"));
    setWindowTitle(QStringLiteral("Demonstrativo de Saldos"));
    RegistraModelosGerencial();
    QWidget *p = pnlCampos();
    auto *lay = new QVBoxLayout(p);
    lay->addWidget(Titulo(p, "lblTitulo", QStringLiteral("Listagem do Demonstrativo de Saldos")));
    auto *f = new QFormLayout;
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(p, edtDt1, "edtDt1", edtDt2, "edtDt2"));
    boxInfoConta = NovaCaixa(p, "boxInfoConta", QStringLiteral("Desejo especificar uma conta."));
    f->addRow(boxInfoConta);
    auto *hc = new QHBoxLayout;
    edtConta = EditConta(p, "edtConta");
    lblContaNome = NovoRotulo(p, "lblContaNome");
    hc->addWidget(edtConta);
    hc->addWidget(lblContaNome, 1);
    f->addRow(QStringLiteral("Conta:"), hc);
    auto *hk = new QHBoxLayout;
    edtCntCusto = EditDigitos(p, "edtCntCusto", 4);
    lblCntCustoNome = NovoRotulo(p, "lblCntCustoNome");
    cbCCustoAgrupar = NovaCaixa(p, "cbCCustoAgrupar", QStringLiteral("Agrupar"));
    hk->addWidget(edtCntCusto);
    hk->addWidget(lblCntCustoNome, 1);
    hk->addWidget(cbCCustoAgrupar);
    f->addRow(QStringLiteral("Centro de Custos (0 - Geral):"), hk);
    boxSomenteSaldo = NovaCaixa(p, "boxSomenteSaldo", QStringLiteral("Exibir somente o saldo atual."));
    boxSomenteValor = NovaCaixa(p, "boxSomenteValor", QStringLiteral("Exibir somente o valor atual."));
    f->addRow(boxSomenteSaldo);
    f->addRow(boxSomenteValor);
    lay->addLayout(f);
    lay->addStretch();
    // clicked fires on the user's action and not on setChecked, which is why FormShow calls the
    // handler itself.
    connect(boxInfoConta, &QCheckBox::clicked, this, [this] { boxInfoContaClick(); });
    AoSair(edtConta, [this] { edtContaExit(); });
    AoSair(edtCntCusto, [this] { edtCntCustoExit(); });
    // Follows every keystroke, so the grouping box appears as soon as the centre reads exactly "0"
    // and goes away when another digit is added.
    connect(edtCntCusto, &QLineEdit::textChanged, this,
            [this] { cbCCustoAgrupar->setVisible(edtCntCusto->text().trimmed() == u"0"); });
}

void TFormGr_BalDemo::FormShow()
{
    TFormConfRelat2::FormShow();
    LimparCampos();
    // Runs after LimparCampos, so that the account controls are enabled according to the state the
    // box has once the fields are reset.
    boxInfoContaClick();
    cbCCustoAgrupar->setVisible(edtCntCusto->text().trimmed() == u"0");
}

void TFormGr_BalDemo::boxInfoContaClick()
{
    AcessarEnabled({edtConta, lblContaNome}, boxInfoConta->isChecked());
}

void TFormGr_BalDemo::edtContaExit()
{
    // With the box unticked the account plays no part in the report, so leaving the edit must not
    // open a look-up.
    if (boxInfoConta->isChecked()) ProcuraConta(edtConta, lblContaNome);
}

void TFormGr_BalDemo::edtCntCustoExit()
{
    cbCCustoAgrupar->setVisible(edtCntCusto->text().trimmed() == u"0");
    ProcuraCentro(edtCntCusto, lblCntCustoNome);
}

void TFormGr_BalDemo::ProcessarRelat()
{
    // Widgets and captions are paired by position, so a field added to one list needs its caption
    // at the same place in the other. The account is required only when its box is ticked.
    QList<QWidget *> campos{edtDt1, edtDt2, edtCntCusto};
    QStringList rotulos{QStringLiteral("Data Inicial"), QStringLiteral("Data Final"), QStringLiteral("Centro de Custos")};
    if (boxInfoConta->isChecked()) {
        campos << edtConta;
        rotulos << QStringLiteral("Conta");
    }
    VerificaEdits(campos, rotulos);
    // Equal dates pass, which gives the report of a single day.
    if (edtDt1->Data() > edtDt2->Data()) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    geraRelat(edtDt1->Data(), edtDt2->Data());
}

// Only the dates come as arguments; centre, account and options are read from the widgets, so a
// caller without a visible dialog has to set those first.
void TFormGr_BalDemo::geraRelat(const QDate &inicio, const QDate &fim)
{
    ParametrosBalanco p;
    p.inicio = inicio;
    p.fim = fim;
    // Empty stands for no particular account, and the title below uses the same test to leave the
    // account out.
    p.conta = boxInfoConta->isChecked() ? ContaDigitada(edtConta) : QString();
    p.centro = StrToInt2(edtCntCusto->text());
    // Hiding the box does not untick it, so the centre is tested again: with centre 5 and a tick
    // left from centre 0, agrupar is false.
    p.agrupar = p.centro == 0 && cbCCustoAgrupar->isChecked();
    p.codfil = SessaoAtual().codFilial;
    const QList<LinhaBalanco> linhas = DemonstrativoSaldos(p);
    MsgStatus();
    const QString titulo = TituloDemonstrativo(inicio, fim, p.conta.isEmpty() ? QString() : edtConta->displayText(),
                                               lblContaNome->text().trimmed());
    TFormRelat_Gr_BalDemo r(linhas, titulo, ColunasDemonstrativo(boxSomenteSaldo->isChecked(), boxSomenteValor->isChecked()));
    r.Visualizar();
}

void TFormGr_BalDemo::SaldosDoDia(const QDate &dia)
{
    // This dialog is never shown, so FormShow does not run and the centre is filled in by hand.
    // Passing the same day twice makes a period of one day.
    TFormGr_BalDemo f;
    f.edtCntCusto->setText(QStringLiteral("0"));
    f.geraRelat(dia, dia);
}

// ---- balance report ----------------------------------------------------------------------------

TFormRelat_Gr_BalDemo::TFormRelat_Gr_BalDemo(const QList<LinhaBalanco> &linhas, const QString &titulo, ColunasBalanco cs)
{
    // The columns are declared in the order in which the rows below supply their values; moving
    // one means moving the other.
    for (const char *c : {"GRUPO", "CONTA", "NOMECONTA", "SALDOANT", "DEBITO", "CREDITO", "VALOR", "SALDO"})
        fonte_.adicionaColuna(RelColuna{QString::fromLatin1(c)});
    // Centre 3 named "Obras" gives the group text "3.Obras". The amounts go in as text already
    // formatted, so their columns carry no mask.
    for (const LinhaBalanco &l : linhas)
        fonte_.adicionaLinha({QString::number(l.centro) + QLatin1Char('.') + l.nomeCentro, l.conta, l.nome, CurrToStr2(l.saldoAnt),
                              CurrToStr2(l.debito), CurrToStr2(l.credito), CurrToStr2(l.valor), CurrToStr2(l.saldo)});
    SetTitulo(titulo);
    // The report is given a pointer, so the source is a member and not a local of this
    // constructor.
    SetFonte(&fonte_);
    QList<Coluna> lista{{"CONTA", "Conta", 22, false}, {"NOME", "Descrição", 60, false}};
    // A column left out takes no room: when SALDO is the only amount asked for, it starts at 84,
    // where SALDOANT would otherwise stand.
    if (cs.saldoAnt) lista << Coluna{"SALDOANT", "Saldo Ant.", 20, true};
    if (cs.debito) lista << Coluna{"DEBITO", "Débito", 20, true};
    if (cs.credito) lista << Coluna{"CREDITO", "Crédito", 20, true};
    if (cs.valor) lista << Coluna{"VALOR", "Valor", 20, true};
    if (cs.saldo) lista << Coluna{"SALDO", "Saldo", 20, true};
    colunas(*this, 0, lista);
    nomesPelaConta(*this, ContasAnaliticas());
    // Grouping goes by the text built above, so the centre's number and name together make the
    // heading.
    TGrupoRelat &g = AdicionaGrupo(QStringLiteral("GRUPO"));
    TControleRelat &cab = Adiciona(g.cabecalho, QStringLiteral("lblGrupo"), TipoControleRelat::Campo, QStringLiteral("GRUPO"),
                                   QRectF(0, 0.5, 120, 4.5));
    cab.fonte = RelFontePadrao(9, true);
    g.cabecalho.Height = 5.5;
}

// ---- chart of accounts -------------------------------------------------------------------------

TFormRelatGerencialPlacon::TFormRelatGerencialPlacon()
{
    for (const char *c : {"CONTA", "NOMECONTA", "ATALHO"}) fonte_.adicionaColuna(RelColuna{QString::fromLatin1(c)});
    TQuery q;
    // Same test for active accounts as CondicaoContasAtivas, where a null inativar counts as
    // active.
    SQL_Consulta(QStringLiteral("SELECT conta, nome, atalho FROM gr_placon WHERE COALESCE(inativar, '0') <> '1' ORDER BY conta"),
                 &q);
    // A null shortcut is stored as an empty string, so nothing is printed in its column.
    for (; !q.Eof(); q.Next())
        fonte_.adicionaLinha({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(),
                              q.Fields(2).IsNull() ? QString() : q.Fields(2).AsString()});
    SetTitulo(QStringLiteral("Plano de Contas Gerenciais"));
    SetFonte(&fonte_);
    colunas(*this, 0, {{"CONTA", "Conta", 25, false}, {"NOME", "Descrição", 120, false}, {"ATALHO", "Atalho", 15, true}});
    nomesPelaConta(*this, ContasAnaliticas());
}

// NomeImpresso returns the text to print and reports through its last argument whether the account
// is to be bold; the font is set again for each row because the same control prints them all.
void TFormRelatGerencialPlacon::getNomePrint(TControleRelat &nome, const QString &conta, const QString &nomeConta,
                                             const QString &analiticas)
{
    bool negrito = false;
    nome.texto = NomeImpresso(conta, nomeConta, analiticas, &negrito);
    fonteNome(nome, negrito);
}

void ImprimePlanoContas()
{
    TQuery q;
    // COUNT returns one row even for an empty chart, so Fields(0) can be read without testing Eof.
    // The condition must stay equal to that of the report's own query, or the check would speak
    // for other rows than those printed.
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) FROM gr_placon WHERE COALESCE(inativar, '0') <> '1'"), &q);
    if (q.Fields(0).AsInteger() == 0) Aviso(QStringLiteral("Registro não encontrado."));
    TFormRelatGerencialPlacon r;
    r.Visualizar();
}
