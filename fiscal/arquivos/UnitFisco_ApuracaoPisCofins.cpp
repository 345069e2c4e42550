/*
 * Runs the PIS/COFINS apuration of a period and shows it as a printed sheet. ProcessarRelat drives
 * the work: it validates, generates, reads back the resulting file, queries the table named in the
 * assembled result and hands both to the report. The report's constructor only declares bands,
 * groups and controls; the lambdas it stores read the rows later, through the context they
 * receive. One column table places captions, details and sums, which keeps them aligned. The field
 * ordem separates two kinds of rows: "Z" for the totals per CST, anything else for the lines per
 * CFOP and CST.
 */
#include "fiscal/arquivos/UnitFisco_ApuracaoPisCofins.h"

#include "fiscal/nfe/Tributos.h"
#include "fiscal/sped/SpedContribuicoes.h"

#include "frame/controls/Edits.h"
#include "frame/forms/Construcao.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"

#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const QString kMascara = QStringLiteral("###,###,##0.00");

// campo serves twice, as the dataset field to print and as the suffix of the control names, so
// renaming one also renames controls such as "expCfopvl_contabil" that are looked up by name. x
// and w are the left edge and the width on the sheet.
struct Coluna
{
    const char *campo, *titulo;
    double x, w;
};
// CFOP, CST, the five amounts and the observation, across the sheet
const Coluna kColunas[] = {{"cfop", "CFOP", 0, 12},          {"cst", "CST", 13, 8},
                           {"vl_contabil", "Vl. Contábil", 22, 24}, {"vl_opr", "Valor Opr.", 47, 24},
                           {"basecalc", "Base Cálculo", 72, 24},    {"vpis", "PIS", 97, 20},
                           {"vcof", "Cofins", 118, 20}};
// The observation starts at 140, just past the Cofins column, which ends at 118 + 20 = 138.
const double kObsX = 140, kObsW = 55;

// Gives the heading of a cfop1 group, taken from the row in the context. Rows of the CST totals
// are named by their CST, the others by the first digit of the CFOP.
QString TituloOrigem(const RelContexto &ctx)
{
    const bool z = ctx.valor(QStringLiteral("ordem")).toString().trimmed() == QLatin1String("Z");
    // This is a text comparison, which gives the numeric order only for two-character codes: "06"
    // sorts before "50" and is an output, "70" sorts after it and is an input. A bare "6" would
    // sort after "50".
    if (z) return ctx.valor(QStringLiteral("cst")).toString().trimmed() < QLatin1String("50") ? QStringLiteral("Operação de Saída")
                                                                                            : QStringLiteral("Operação de Entrada");
    // Text that is not a number converts to 0 and so takes the default heading, as does 7.
    switch (ctx.valor(QStringLiteral("cfop1")).toInt()) {
    case 1: return QStringLiteral("Aquisição no Estado");
    case 2: return QStringLiteral("Aquisição em outros Estados");
    case 3: return QStringLiteral("Aquisição em outros Países");
    case 5: return QStringLiteral("Fornecimento no Estado");
    case 6: return QStringLiteral("Fornecimento fora do Estado");
    default: return QStringLiteral("Fornecimento");
    }
}

// Adds a SUM expression to a footer band for each amount column. The prefix keeps the names of the
// two footers apart: with "expCfop" the field vpis gives "expCfopvpis".
void Somas(TFormRelat &r, TBandaRelat &banda, const QString &prefixo, bool negrito)
{
    for (const Coluna &c : kColunas) {
        // The limit separates text from amounts by position: CFOP and CST start at 0 and 13, the
        // first amount at 22. The constructor uses the same limit, so a moved column must stay on
        // its side of 20.
        if (c.x < 20) continue;
        TControleRelat &e = r.Adiciona(banda, prefixo + QLatin1String(c.campo), TipoControleRelat::Expressao,
                                       QStringLiteral("SUM(%1)").arg(QLatin1String(c.campo)), QRectF(c.x, 0.5, c.w, 4));
        e.mascara = kMascara;
        e.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        e.fonte = RelFontePadrao(8, negrito);
    }
}

} // namespace

// Lays out the whole report. Lines, groups and sums are filled from the dataset at print time,
// while the summary is written here as fixed text from r. The groups are added from the broad
// split to the narrow one: ordem, cfop1, cfop.
TFormRelatFiscoRegistroApuracaoPisCofins::TFormRelatFiscoRegistroApuracaoPisCofins(const tRelApuracaoPisCof &r, const QString &titulo)
{
    papel = RelPapel::Carta();
    SetTitulo(titulo);
    for (const Coluna &c : kColunas) {
        const bool valor = c.x >= 20;
        TControleRelat &t = Adiciona(bndCabecalho, QStringLiteral("lbl") + QLatin1String(c.campo), TipoControleRelat::Rotulo,
                                     QString::fromUtf8(c.titulo), QRectF(c.x, 0.5, c.w, 4));
        t.fonte = RelFontePadrao(8, true);
        // The caption in the header and the field in the detail share the same rectangle, so each
        // heading stands exactly over its values.
        TControleRelat &d = Adiciona(bndDetalhe, QStringLiteral("edt") + QLatin1String(c.campo), TipoControleRelat::Campo,
                                     QString::fromLatin1(c.campo), QRectF(c.x, 0.5, c.w, 4));
        if (valor) {
            t.alinhamento = d.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            d.mascara = kMascara;
        }
    }
    Adiciona(bndCabecalho, QStringLiteral("lblObs"), TipoControleRelat::Rotulo, QStringLiteral("Observação"), QRectF(kObsX, 0.5, kObsW, 4))
        .fonte = RelFontePadrao(8, true);
    // the description of the row's CST
    TControleRelat &obs = Adiciona(bndDetalhe, QStringLiteral("lblDescCst"), TipoControleRelat::Calculado, QString(), QRectF(kObsX, 0.5, kObsW, 4));
    // The code is converted to a number for the lookup, so "06" is looked up as 6.
    obs.calculo = [](const RelContexto &ctx) { return fisco_DescCstPisCofins(ctx.valor(QStringLiteral("cst")).toString().trimmed().toInt()); };
    obs.fonte = RelFontePadrao(7);
    bndCabecalho.Height = 5;
    bndDetalhe.Height = 5;

    TGrupoRelat &ordem = AdicionaGrupo(QStringLiteral("ordem"));
    TControleRelat &co = Adiciona(ordem.cabecalho, QStringLiteral("lblOrdem"), TipoControleRelat::Calculado, QString(), QRectF(0, 1, 120, 4));
    co.fonte = RelFontePadrao(9, true);
    co.calculo = [](const RelContexto &ctx) {
        return ctx.valor(QStringLiteral("ordem")).toString().trimmed() == QLatin1String("Z") ? QStringLiteral("Totalizadores por CST")
                                                                                            : QStringLiteral("Totalizadores por CFOP/CST");
    };
    ordem.cabecalho.Height = 6;

    TGrupoRelat &origem = AdicionaGrupo(QStringLiteral("cfop1"));
    TControleRelat &cg = Adiciona(origem.cabecalho, QStringLiteral("lblOrigem"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, 120, 4));
    cg.fonte = RelFontePadrao(8, true);
    cg.calculo = TituloOrigem;
    origem.cabecalho.Height = 5;
    Somas(*this, origem.rodape, QStringLiteral("expOrigem"), false);
    origem.rodape.Height = 6;

    // the CFOP footer: only under the lines per CFOP, not under the CST totals
    TGrupoRelat &cfop = AdicionaGrupo(QStringLiteral("cfop"));
    // The caption is 46 wide and so reaches the right edge of the accounting value column (22 +
    // 24). It carries that column's total inside its own text.
    TControleRelat &tc = Adiciona(cfop.rodape, QStringLiteral("lblTotCfop"), TipoControleRelat::Calculado, QString(), QRectF(0, 0.5, 46, 4));
    tc.fonte = RelFontePadrao(8, true);
    tc.calculo = [](const RelContexto &ctx) {
        double soma = 0;
        // Adds up the rows of the group, from inicio to fim with both ends included. The row is
        // changed on a copy of the context, which leaves the one received pointing at its own row
        // for the CFOP read below.
        for (int i = ctx.inicio; i <= ctx.fim; ++i) {
            RelContexto l = ctx;
            l.linha = i;
            soma += l.valor(QStringLiteral("vl_contabil")).toDouble();
        }
        return QStringLiteral("Totalizador CFOP ") + ctx.valor(QStringLiteral("cfop")).toString() + QStringLiteral(":  ") +
               CurrToStr2(Currency::fromDouble(soma));
    };
    Somas(*this, cfop.rodape, QStringLiteral("expCfop"), true);
    // The caption above already shows this sum in the same place, so the separate expression is
    // hidden to avoid printing one over the other. The lookup by name works only after Somas has
    // created the control.
    cfop.rodape.Controle(QStringLiteral("expCfopvl_contabil"))->Visible = false;
    cfop.rodape.Height = 5;
    // Returning false keeps the band from printing for the "Z" rows.
    cfop.rodape.BeforePrint = [](TBandaRelat &, const RelContexto &ctx) {
        return ctx.valor(QStringLiteral("ordem")).toString().trimmed() != QLatin1String("Z");
    };

    // the result of the apuration
    struct Linha
    {
        QString rotulo;
        Currency contabil, opr, base, pis, cofins;
        // False for the rows that have only PIS and Cofins. Their other three amounts are then
        // left out of the sheet instead of being printed as zeros.
        bool comValores = false;
        QString obs;
    };
    const tTotaisApuracaoPisCof &t = r.t;
    // The order here is the print order, and the index of a row becomes part of its control names:
    // the PIS of "Entradas:" is "edtRes1Pis".
    const QList<Linha> linhas{
        {QStringLiteral("Saídas:"), r.saidaContabil, r.saidaOpr, r.saidaBase, t.contribPis, t.contribCofins, true, {}},
        {QStringLiteral("Entradas:"), r.entradaContabil, r.entradaOpr, r.entradaBase, t.credPis, t.credCofins, true, {}},
        {QStringLiteral("Créd. Ant.:"), {}, {}, {}, t.credAntUsadoPis, t.credAntUsadoCofins, false, {}},
        {QStringLiteral("Deduções:"), {}, {}, {}, t.deducPis, t.deducCofins, false, QStringLiteral("Devoluções de Venda e Outros")},
        {QStringLiteral("Resultado:"), {}, {}, {}, r.resultadoPis, r.resultadoCofins, false, {}},
    };
    Adiciona(bndSumario, QStringLiteral("lblResultado"), TipoControleRelat::Rotulo, QStringLiteral("Resultado da Apuração"), QRectF(0, 1, 80, 4))
        .fonte = RelFontePadrao(9, true);
    // Starts below the title, which takes up 1 to 5.
    double y = 6;
    int n = 0;
    // y is captured by reference, so each call writes on the line the loop has reached. The
    // amounts are formatted now and placed as plain labels, since they do not come from the
    // dataset.
    auto valor = [&](const QString &nome, Currency v, double x, double w) {
        TControleRelat &c = Adiciona(bndSumario, nome, TipoControleRelat::Rotulo, CurrToStr2(v), QRectF(x, y, w, 4));
        c.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        c.fonte = RelFontePadrao(8, true);
    };
    for (const Linha &l : linhas) {
        Adiciona(bndSumario, QStringLiteral("lblRes%1").arg(n), TipoControleRelat::Rotulo, l.rotulo, QRectF(0, y, 21, 4)).fonte =
            RelFontePadrao(8, true);
        if (l.comValores) {
            valor(QStringLiteral("edtRes%1Contabil").arg(n), l.contabil, 22, 24);
            valor(QStringLiteral("edtRes%1Opr").arg(n), l.opr, 47, 24);
            valor(QStringLiteral("edtRes%1Base").arg(n), l.base, 72, 24);
        }
        valor(QStringLiteral("edtRes%1Pis").arg(n), l.pis, 97, 20);
        valor(QStringLiteral("edtRes%1Cofins").arg(n), l.cofins, 118, 20);
        if (!l.obs.isEmpty())
            Adiciona(bndSumario, QStringLiteral("lblRes%1Obs").arg(n), TipoControleRelat::Rotulo, l.obs, QRectF(kObsX, y, kObsW, 4)).fonte =
                RelFontePadrao(7);
        y += 5;
        ++n;
    }
    // The PIS balance is part of the caption's text, and the right-aligned box ends at 22 + 95 =
    // 117, the right edge of the PIS column. The number therefore lines up with the PIS amounts
    // above it.
    if (r.MostraSaldo()) {
        TControleRelat &s = Adiciona(bndSumario, QStringLiteral("lblSaldo"), TipoControleRelat::Rotulo,
                                     QStringLiteral("Saldo de Crédito a utilizar em Período Futuro:  ") + CurrToStr2(r.saldoPis),
                                     QRectF(22, y, 95, 4));
        s.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
        s.fonte = RelFontePadrao(8, true);
        valor(QStringLiteral("edtSaldoCofins"), r.saldoCofins, 118, 20);
        y += 5;
    }
    // The band grows with its content: five rows bring y from 6 to 31 and the height to 32, or to
    // 37 when the balance line is printed.
    bndSumario.Height = y + 1;
}

TFormFisco_ApuracaoPisCofins::TFormFisco_ApuracaoPisCofins(QWidget *parent) : TFormConfRelat2(parent)
{
    setObjectName(QStringLiteral("FormFisco_ApuracaoPisCofins"));
    setWindowTitle(QStringLiteral("Módulo Fiscal"));
    auto *f = new QFormLayout(pnlCampos());
    auto *titulo = NovoTitulo(pnlCampos(), "", QStringLiteral("Relatório da Apuração do PIS/Cofins"));
    f->addRow(titulo);
    f->addRow(QStringLiteral("Data Inicial/Final:"), ParDeDatas(pnlCampos(), edtDt1, "edtDt1", edtDt2, "edtDt2"));
}

void TFormFisco_ApuracaoPisCofins::ProcessarRelat()
{
    // Both dates must be present before they are read and checked as a period.
    VerificaEdits({edtDt1, edtDt2}, {QStringLiteral("Data Inicial"), QStringLiteral("Data Final")});
    const QDate inicio = edtDt1->Data(), fim = edtDt2->Data();
    ValidaPeriodoApuracaoPisCof(inicio, fim);
    // A false result ends the routine without a report. The callback passes the progress text on
    // to the status message and ignores its second argument.
    if (!ExecutaApuracaoPisCofins(inicio, fim, [](const QString &t, bool) { MsgStatus(t); })) return;
    MsgStatus();
    // The figures come from the file and not from the run's return value, so this step has to
    // follow the generation. The result also names the table that the query below reads and the
    // last line drops.
    const tRelApuracaoPisCof r = MontaRelApuracaoPisCof(LeArquivoApuracaoPisCof(ArquivoApuracaoPisCof()), inicio);
    // Declared before the report, so it is destroyed after it and the dataset remains valid for as
    // long as rel uses it.
    TQuery q;
    SQL_Consulta(SqlRelApuracaoPisCof(r.tabela), &q, 60);
    TFormRelatFiscoRegistroApuracaoPisCofins rel(r, QStringLiteral("Relação da Apuração do PIS/Cofins entre ") + edtDt1->Texto() +
                                                        QStringLiteral(" e ") + edtDt2->Texto());
    rel.SetDataSet(q);
    rel.Visualizar();
    // The table can go only once the preview has returned, because the report reads its rows
    // through q.
    SQL_Executa(QStringLiteral("DROP TABLE ") + r.tabela, false);
}
