// The register's item grid: placing a line and completing its taxes, the
// item checks of the save, the totals panel, the apportionment of a discount
// or surcharge, the price variation, the incorporation of a hand-off and the
// reference of fiscal coupons.
#include "fiscal/UnitFisco_NfReg.h"

#include "fiscal/OperacoesNfe.h"
#include "fiscal/nfe/CalculoItemNf.h"
#include "fiscal/nfe/Tributos.h"
#include "fiscal/UnitFisco_NfRegItem.h"
#include "fiscal/UnitFisco_nfRegReferenciada.h"

#include "frame/app/Acoes.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Dialogos.h"
#include "frame/session/Sessao.h"
#include "stock/posting/Pesquisa.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <algorithm>

// Places item lines on the note's grid and keeps the note's totals in step with them. Typed items
// (cadItem), handed-off items (incorporaItens) and fiscal coupons (btnF6Click) each build a
// tLinhaNf and pass it to cadGrade, which completes its taxes and writes it through escreveLinha;
// Linha reads it back, from the copy in lidas_ when there is one. cadGrade does not add up the
// note: its callers run atuTotal afterwards, and RateioDesconto needs those totals current because
// it shares a value over them. verificaInfoGrid checks the finished lines, working on the grid's
// texts.
const QString ListaCfopDevolucao = QStringLiteral(
    "1201,1202,1203,1204,1208,1209,1410,1411,1503,1504,1505,1506,1553,1660,1661,1662,1903,1918,1919,2201,2202,2203,2204,2208,"
    "2209,2410,2411,2503,2504,2505,2506,2553,2660,2661,2662,2903,2918,2919,3201,3202,3211,3503,3553,5201,5202,5208,5209,5210,"
    "5410,5411,5412,5413,5503,5553,5555,5556,5660,5661,5662,5918,5919,5921,6201,6202,6208,6209,6210,6410,6411,6412,6413,6503,"
    "6553,6555,6556,6660,6661,6662,6918,6919,6921,7201,7202,7210,7211,7553,7556");

// Some codes, such as 5660, are in this list and in the list of returns too; verificaInfoGrid
// tests for a return first, so such a line counts as a return there.
const QString ListaCfopCombustivel = QStringLiteral(
    "1651,1652,1653,1658,1659,1660,1661,1662,1663,1664,2651,2652,2653,2658,2659,2660,2661,2662,2663,2664,3651,3652,3653,5651,"
    "5652,5653,5654,5655,5656,5657,5658,5659,5660,5661,5662,5663,5664,5665,5666,5667,6651,6652,6653,6654,6655,6656,6657,6658,"
    "6659,6660,6661,6662,6663,6664,6665,6666,6667,7651,7654,7667");

namespace {

// Whether a CFOP's text occurs in one of the lists above (as the checks
// match them). A code of four digits, the usual one, occurs in a list of
// four-digit codes exactly when it is one of them: it is looked up among
// them instead of searching the list's text, once per line of a note.
bool cfopNaLista(const QString &lista, const QString &cfop)
{
    static const auto codigos = [](const QString &l) {
        const QStringList partes = l.split(u',');
        return QSet<QString>(partes.cbegin(), partes.cend());
    };
    // Both sets are built on the first call and kept from then on, so a change to either list's
    // text at run time would not reach them.
    static const QSet<QString> devolucao = codigos(ListaCfopDevolucao), combustivel = codigos(ListaCfopCombustivel);
    const bool quatroDigitos =
        cfop.size() == 4 && std::all_of(cfop.cbegin(), cfop.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // The list is recognised by its address, not by its text: a copy of the list passed in would
    // skip the set and fall through to the text search.
    if (quatroDigitos && &lista == &ListaCfopDevolucao) return devolucao.contains(cfop);
    if (quatroDigitos && &lista == &ListaCfopCombustivel) return combustivel.contains(cfop);
    // Here a partial code matches too, as "201" does inside "1201", and an empty text matches any
    // list. The callers therefore test for an empty CFOP before asking.
    return lista.contains(cfop);
}

Currency cem(100);

// Rounds once, to cents, after the division: 18 % of 45.00 gives 8.10. The taxes below that are a
// percentage of a base go through here, so a value and its recomputation round alike.
Currency pct(Currency base, Currency taxa) { return (base * taxa / cem).rounded(2); }

QString m2(Currency v) { return CurrToStr2(v, 2); }

// The grid column of each field of a line but the product's code: an amount
// (shown with its decimals), a text, or a code (blank when zero).
struct ColunaLinha
{
    // One entry sets exactly one of valor, texto and codigo. Linha and escreveLinha test valor,
    // then texto, and take codigo for granted after that, so an entry with none of the three would
    // go through a null member pointer. decimais counts only for amounts; the 2 in the other
    // entries just fills the position before texto.
    int coluna;
    Currency tLinhaNf::*valor = nullptr;
    int decimais = 2;
    QString tLinhaNf::*texto = nullptr;
    int tLinhaNf::*codigo = nullptr;
};
// Both the reading and the writing of a line run over this table, so a field of tLinhaNf without
// an entry is lost once the line is on the grid. The decimals also limit what survives: a quantity
// keeps three, a unit price four, and amounts without a number of their own keep two.
const ColunaLinha ColunasLinha[] = {
    {ColNf::Descricao, nullptr, 2, &tLinhaNf::descricao},
    {ColNf::Un, nullptr, 2, &tLinhaNf::un},
    {ColNf::Quant, &tLinhaNf::quant, 3},
    {ColNf::Unitario, &tLinhaNf::unitario, 4},
    {ColNf::Desconto, &tLinhaNf::desconto},
    {ColNf::Subtotal, &tLinhaNf::subtotal},
    {ColNf::Cfop, nullptr, 2, nullptr, &tLinhaNf::cfop},
    {ColNf::Cst, nullptr, 2, &tLinhaNf::cst},
    {ColNf::Ncm, nullptr, 2, &tLinhaNf::ncm},
    {ColNf::Cest, nullptr, 2, &tLinhaNf::cest},
    {ColNf::BaseIcms, &tLinhaNf::baseIcms},
    {ColNf::AliqIcms, &tLinhaNf::aliqIcms},
    {ColNf::ValorIcms, &tLinhaNf::valorIcms},
    {ColNf::Mva, &tLinhaNf::mva},
    {ColNf::BaseSt, &tLinhaNf::baseSt},
    {ColNf::ValorSt, &tLinhaNf::valorSt},
    {ColNf::AliqIpi, &tLinhaNf::aliqIpi, 4},
    {ColNf::ValorIpi, &tLinhaNf::valorIpi},
    {ColNf::IpiTributo, nullptr, 2, &tLinhaNf::ipiTributo},
    {ColNf::PesoB, &tLinhaNf::pesoB, 4},
    {ColNf::PesoL, &tLinhaNf::pesoL, 4},
    {ColNf::Seguro, &tLinhaNf::seguro},
    {ColNf::Frete, &tLinhaNf::frete},
    {ColNf::Outros, &tLinhaNf::outros},
    {ColNf::CstPis, nullptr, 2, &tLinhaNf::cstPis},
    {ColNf::BasePis, &tLinhaNf::basePis},
    {ColNf::AliqPis, &tLinhaNf::aliqPis, 4},
    {ColNf::CstCofins, nullptr, 2, &tLinhaNf::cstCofins},
    {ColNf::BaseCofins, &tLinhaNf::baseCofins},
    {ColNf::AliqCofins, &tLinhaNf::aliqCofins, 4},
    {ColNf::CalcIpi, nullptr, 2, &tLinhaNf::calcIpi},
    {ColNf::BaseIpi, &tLinhaNf::baseIpi},
    {ColNf::Pis, &tLinhaNf::valorPis},
    {ColNf::Cofins, &tLinhaNf::valorCofins},
    {ColNf::DescComp, nullptr, 2, &tLinhaNf::descComp},
    {ColNf::CodPisCof, nullptr, 2, nullptr, &tLinhaNf::codPisCof},
    {ColNf::BaseFcp, &tLinhaNf::baseFcp},
    {ColNf::AliqFcp, &tLinhaNf::aliqFcp},
    {ColNf::ValorFcp, &tLinhaNf::valorFcp},
    {ColNf::BaseFcpSt, &tLinhaNf::baseFcpSt},
    {ColNf::AliqFcpSt, &tLinhaNf::aliqFcpSt},
    {ColNf::ValorFcpSt, &tLinhaNf::valorFcpSt},
    {ColNf::BaseFcpStRet, &tLinhaNf::baseFcpStRet},
    {ColNf::AliqFcpStRet, &tLinhaNf::aliqFcpStRet},
    {ColNf::ValorFcpStRet, &tLinhaNf::valorFcpStRet},
    {ColNf::PSt, &tLinhaNf::pSt},
    {ColNf::Ean, nullptr, 2, &tLinhaNf::ean},
    {ColNf::Reducao, &tLinhaNf::reducao},
    {ColNf::IcmsStDest, &tLinhaNf::icmsStDest},
    {ColNf::PercDif, &tLinhaNf::percDiferimento},
    {ColNf::ValorDif, &tLinhaNf::valorDiferimento},
    {ColNf::AliqSt, &tLinhaNf::aliqSt},
};

// The incorporation's CST from the product's tribute code.
QString cstDoTributo(const QString &tributo, bool simples)
{
    // The letters are compared as they come, so callers pass them trimmed and in capitals. Any
    // other value, blank included, ends in the last return: "400" for Simples Nacional, "041"
    // otherwise.
    if (tributo == QLatin1String("F"))
        return simples ? QStringLiteral("500") : QStringLiteral("060");
    if (tributo == QLatin1String("I"))
        return simples ? QStringLiteral("300") : QStringLiteral("040");
    if (tributo == QLatin1String("T"))
        return simples ? QStringLiteral("102") : QStringLiteral("000");
    return simples ? QStringLiteral("400") : QStringLiteral("041");
}

// The first digit of a CST is the origin of the goods and the other two the tax situation: "060"
// and "160" both give "60". A CSOSN has no such split, so for "500" this gives "00", which is why
// the tests on CSOSN compare the whole code.
QString situacao(const QString &cst) { return cst.trimmed().mid(1, 2); }

// What a line's code says of tax substitution, as the NF-e's ICMS groups
// carry it: charged on this operation (CST x10, x30, x70, x90; CSOSN 201,
// 202, 203, 900), charged earlier (CST x60, CSOSN 500: the line's ST
// values are the retained ones), or none.
enum class StDoCodigo { Cobrada, Retida, Nenhuma };
StDoCodigo stDoCodigo(const QString &cst, bool simples)
{
    // The regime decides how the code is read. Under Simples Nacional the three digits are
    // compared whole; otherwise only the situation counts, so "010" and "110" are both charged ST.
    const QString c = cst.trimmed();
    if (simples) {
        if (c == QLatin1String("500")) return StDoCodigo::Retida;
        return (c == QLatin1String("201") || c == QLatin1String("202") || c == QLatin1String("203") || c == QLatin1String("900"))
                   ? StDoCodigo::Cobrada
                   : StDoCodigo::Nenhuma;
    }
    const QString sit = situacao(c);
    if (sit == QLatin1String("60")) return StDoCodigo::Retida;
    return (sit == QLatin1String("10") || sit == QLatin1String("30") || sit == QLatin1String("70") || sit == QLatin1String("90"))
               ? StDoCodigo::Cobrada
               : StDoCodigo::Nenhuma;
}

}  // namespace

void TFormFisco_NfReg::montaGrade()
{
    // Titles and widths go by position: the third title, "Descrição", takes the third width, 245.
    // A column added in the middle has to be added at the same place in both lists, and it shifts
    // the columns after it, which the rest of the code addresses by number.
    const QStringList titulos = {
        QStringLiteral("N° Item"), QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Un."),
        QStringLiteral("Quantidade"), QStringLiteral("Unitário"), QStringLiteral("Desconto"), QStringLiteral("Subtotal"),
        QStringLiteral("CFOP"), cabecalhoCst(), QStringLiteral("NCM"), QStringLiteral("CEST"), QStringLiteral("Base ICMS"),
        QStringLiteral("Alíq. ICMS"), QStringLiteral("Valor ICMS"), QStringLiteral("MVA S.T."), QStringLiteral("Base S.T."),
        QStringLiteral("Valor S.T."), QStringLiteral("IPI"), QStringLiteral("Valor IPI"), QStringLiteral("Margem Subst."),
        QStringLiteral("IPI Tributo"), QStringLiteral("Peso Bruto"), QStringLiteral("Peso Líquido"), QStringLiteral("Seguro"),
        QStringLiteral("Frete"), QStringLiteral("Outros"), QStringLiteral("CST PIS"), QStringLiteral("Base PIS"),
        QStringLiteral("Alíq. PIS"), QStringLiteral("CST Cofins"), QStringLiteral("Base Cofins"), QStringLiteral("Alíq. Cofins"),
        QStringLiteral("Cálc. IPI"), QStringLiteral("Base IPI"), QStringLiteral("PIS"), QStringLiteral("Cofins"),
        QStringLiteral("Descrição Complementar"), QStringLiteral("Cód.Tab.Pis/Cofins"), QStringLiteral("Base FCP"),
        QStringLiteral("Aliq. FCP"), QStringLiteral("Vl. FCP"), QStringLiteral("Base FCP S.T."), QStringLiteral("Aliq. FCP S.T."),
        QStringLiteral("Vl. FCP S.T."), QStringLiteral("Base FCP S.T. Ret."), QStringLiteral("Aliq. FCP S.T. Ret."),
        QStringLiteral("Vl. FCP S.T. Ret."), QStringLiteral("Aliq. ST + Aliq. FCP"), QStringLiteral("EAN"),
        QStringLiteral("Redução Base Calc."), QStringLiteral("Icms ST Dest."), QStringLiteral("Perc. Diferimento"),
        QStringLiteral("Valor Diferimento"), QStringLiteral("Alíq. ICMS S.T.")};
    grid()->SetColunas(titulos);
    // Connects to the grid's model, so it is to run once per form: a second run would connect the
    // handlers again, and one inserted row would then shift lidas_ twice.
    acompanhaGrade();
    grid()->SetLarguras({50, 50, 245, 20, 65, 65, 65, 65, 35, 30, 60, 50, 65, 50, 65, 50, 65, 65, -1, 65, -1, -1, -1,
                         -1, 65, 65, 65, -1, -1, -1, -1, -1, -1, -1, -1, 65, 65, -1, -1, 75, 65, 75, 75, 75, 80, 90, 80,
                         90, 90, -1, -1, -1, 90, 90, -1});
}

int TFormFisco_NfReg::Linhas() const
{
    // Row 0 holds the titles, so the items are rows 1 to RowCount() - 1. Rows with no product code
    // are dropped from the end only: with rows 1 to 3 and row 3 blank the result is 2, while a
    // blank row between two items still counts.
    if (grid()->Vazia())
        return 0;
    int n = grid()->RowCount() - 1;
    while (n > 0 && grid()->Cells(ColNf::Codigo, n).trimmed().isEmpty())
        --n;
    return n;
}

void TFormFisco_NfReg::acompanhaGrade()
{
    // lidas_ is indexed by grid row, with slot 0 unused, and an empty slot or one past its end
    // means the row must be read from its cells. These handlers keep it true to the grid when
    // cells or rows change by any route other than escreveLinha.
    QAbstractItemModel *m = grid()->model();
    // model row m is the grid's row m + 1
    connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &de, const QModelIndex &ate) {
        // While escreveLinha writes, each cell reports a change; they are ignored because it
        // stores the finished line itself at the end. Any other write, such as RateioDesconto's,
        // empties the slots of the rows touched, so the next Linha parses them again.
        if (escrevendo_) return;
        for (int r = de.row() + 1; r <= ate.row() + 1 && r < int(lidas_.size()); ++r) lidas_[size_t(r)].reset();
    });
    connect(m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int de, int ate) {
        // Rows inserted past the end of lidas_ need nothing, as missing slots already count as
        // unread. Inside it, empty slots are opened so that the lines below keep matching their
        // rows.
        if (de + 1 < int(lidas_.size())) lidas_.insert(lidas_.begin() + de + 1, size_t(ate - de + 1), std::nullopt);
    });
    connect(m, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int de, int ate) {
        // Model rows de to ate are slots de + 1 to ate + 1, and the end of the erase is one past
        // that, limited to the size. Removing model rows 1 and 2 from five slots erases slots 2
        // and 3.
        if (de + 1 < int(lidas_.size()))
            lidas_.erase(lidas_.begin() + de + 1, lidas_.begin() + std::min(int(lidas_.size()), ate + 2));
    });
    // A move, a column change or a reset can alter any row, so no slot is worth keeping and the
    // lines are parsed again when asked for.
    const auto esqueceTodas = [this] { lidas_.clear(); };
    connect(m, &QAbstractItemModel::rowsMoved, this, esqueceTodas);
    connect(m, &QAbstractItemModel::columnsInserted, this, esqueceTodas);
    connect(m, &QAbstractItemModel::columnsRemoved, this, esqueceTodas);
    connect(m, &QAbstractItemModel::columnsMoved, this, esqueceTodas);
    connect(m, &QAbstractItemModel::layoutChanged, this, esqueceTodas);
    connect(m, &QAbstractItemModel::modelReset, this, esqueceTodas);
}

tLinhaNf TFormFisco_NfReg::Linha(int row) const
{
    // The stored copy already has the values that the cells' texts would give, so both ways return
    // the same line. A line parsed below is not stored, since this method is const; escreveLinha
    // is what fills the slots.
    if (row > 0 && row < int(lidas_.size()) && lidas_[size_t(row)]) return *lidas_[size_t(row)];
    tLinhaNf l;
    l.codigo = StrToInt2(grid()->Cells(ColNf::Codigo, row));
    for (const ColunaLinha &c : ColunasLinha) {
        const QString t = grid()->Cells(c.coluna, row);
        if (c.valor) l.*c.valor = StrToCurr2(t);
        else if (c.texto) l.*c.texto = t;
        else l.*c.codigo = StrToInt2(t);
    }
    return l;
}

void TFormFisco_NfReg::escreveLinha(int row, const tLinhaNf &l)
{
    escrevendo_ = true;
    // Clears the flag on whichever way the method ends, the early return and an exception
    // included. A flag left on would make acompanhaGrade ignore later edits, and Linha would go on
    // returning old values.
    struct Fim { bool &b; ~Fim() { b = false; } } fim{escrevendo_};
    // the line as Linha would read it back from the texts written
    tLinhaNf lida;
    grid()->SetCells(ColNf::Item, row, QString::number(row));
    const QString codigo = QString::number(l.codigo);
    grid()->SetCells(ColNf::Codigo, row, codigo);
    lida.codigo = StrToInt2(codigo);
    for (const ColunaLinha &c : ColunasLinha) {
        QString t;
        if (c.valor) t = CurrToStr2(l.*c.valor, c.decimais);
        else if (c.texto) t = l.*c.texto;
        else if (l.*c.codigo > 0) t = QString::number(l.*c.codigo);
        grid()->SetCells(c.coluna, row, t);
        // The copy is taken from the text and not from l, so it loses the same decimals as the
        // cell: a quantity of 1.2345 is written with three decimals and kept as those three.
        // Storing l itself would make totals differ according to whether a line came from the copy
        // or from the cells.
        if (c.valor) lida.*c.valor = StrToCurr2(t);
        else if (c.texto) lida.*c.texto = t;
        else lida.*c.codigo = StrToInt2(t);
    }
    // A row outside the grid gets no slot, which keeps lidas_ from growing past the rows that
    // exist.
    if (row < 1 || row > grid()->RowCount() - 1) return;
    if (int(lidas_.size()) <= row) lidas_.resize(size_t(row) + 1);
    lidas_[size_t(row)] = std::move(lida);
}

// ---- placing a line -------------------------------------------------------------------------

void TFormFisco_NfReg::cadGrade(tLinhaNf l)
{
    const int linhas = Linhas();
    if (linhas >= 900)
        Aviso(QStringLiteral("Não pode ser lançado mais que 900 itens em Nota Fiscal."));
    // EditandoItem, set by btnF4Click, decides whether the selected row is rewritten; otherwise
    // the line is added, or joined to a row that already has the product.
    const bool corrige = EditandoItem;
    bool lote = false;
    if (tConfig::EST_LOTE()) {
        TQuery q;
        // A product counts as controlled by lot when the field begins with S, 1 or T. The second
        // test is needed because an empty text is contained in any other, so a blank field would
        // pass the first. Such a product is never joined to an existing row.
        if (SQL_Consulta(QStringLiteral("SELECT lote FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), l.codigo}}, &q) > 0)
            lote = QStringLiteral("S1T").contains(q.Fields(0).AsString().trimmed().left(1).toUpper()) &&
                   !q.Fields(0).AsString().trimmed().isEmpty();
    }
    int alvo = -1;
    bool soma = false;
    if (corrige) {
        alvo = grid()->Row();
    } else if (!lote) {
        // Rows are matched on the texts shown, so the price is compared with the same four
        // decimals that escreveLinha writes.
        const QString cod = QString::number(l.codigo), preco = CurrToStr2(l.unitario, 4);
        int achada = -1;
        for (int r = 1; r <= linhas; ++r)
            if (grid()->Cells(ColNf::Codigo, r).trimmed() == cod && grid()->Cells(ColNf::Unitario, r).trimmed() == preco) {
                achada = r;
                break;
            }
        if (achada > 0) {
            int comEan = -1;
            for (int r = 1; r <= linhas; ++r)
                if (grid()->Cells(ColNf::Codigo, r).trimmed() == cod && grid()->Cells(ColNf::Ean, r).trimmed() == l.ean.trimmed()) {
                    comEan = r;
                    break;
                }
            // With the option off, the row found always takes the added quantity. With it on, a
            // product whose EAN is on no row gets a line of its own; when a row has the EAN, the
            // quantity is added only if localPorPedido is on, and otherwise the row is rewritten
            // with the incoming quantity.
            const bool duplica = tConfig::Liga(QStringLiteral("AtPedItemDuplicadoGrid"));
            if (comEan < 0 && duplica) {
                alvo = -1;
            } else {
                alvo = comEan > 0 ? comEan : achada;
                soma = !(!SessaoAtual().inicio.localPorPedido && duplica);
            }
        }
    }
    if (alvo > 0 && soma)
        l.quant += StrToCurr2(grid()->Cells(ColNf::Quant, alvo));
    if (alvo > 0 && soma) {
        // the line's value follows the added quantity
        l.subtotal = Currency();
        // The base is worked out again over the joined quantity: 2 added to 3 at 10.00 with a 10 %
        // reduction gives 50.00 - 5.00 = 45.00.
        l.baseIcms = l.aliqIcms > Currency() ? (l.quant * l.unitario - l.desconto).rounded(2) : Currency();
        if (l.reducao > Currency() && l.baseIcms > Currency())
            l.baseIcms -= pct(l.baseIcms, l.reducao);
        // Zero means "to be computed" for the steps below, which fill a value only when they find
        // it empty. Left as they came, the ICMS and ST would still be those of the smaller
        // quantity.
        l.valorIcms = Currency();
        l.baseSt = Currency();
        l.valorSt = Currency();
        l.aliqSt = Currency();
    }
    // CFOP x929: an operation already recorded by a fiscal printer carries no ICMS for a taxpayer
    if (l.cfop == 929 && !fisco_ClienteNaoContribuinte(StrToInt2(edtResp->text()))) {
        // The test above takes only the three-digit 929, since the first digit is added further
        // down. incorporaItens and btnF6Click, which pass the four digits, choose the CST
        // themselves. Code 07 then leads to the branch below that leaves PIS and COFINS at zero.
        l.cst = FilialDaNota().IsSimplesNacional() ? QStringLiteral("900") : QStringLiteral("090");
        l.baseIcms = l.aliqIcms = l.valorIcms = l.mva = l.baseSt = l.valorSt = Currency();
        l.cstPis = l.cstCofins = QStringLiteral("07");
    }
    // CST x30: the operation itself is exempt or untaxed, with ST; its NF-e
    // group has no ICMS of its own, nor may the note's totals count one
    if (!FilialDaNota().IsSimplesNacional() && situacao(l.cst) == QLatin1String("30"))
        l.baseIcms = l.valorIcms = Currency();
    if (l.baseIcms > Currency() && l.aliqIcms > Currency() && l.valorIcms.isZero()) {
        // A value already on the line is kept; only an empty one is computed. For a deferral (x51)
        // the ICMS kept is what remains: a base of 1000.00 at 18 % gives 180.00, 33.33 % of it is
        // 59.99 deferred, and the line holds 120.01.
        l.valorIcms = pct(l.baseIcms, l.aliqIcms);
        if (situacao(l.cst) == QLatin1String("51")) {
            if (l.valorDiferimento.isZero())
                l.valorDiferimento = pct(l.valorIcms, l.percDiferimento);
            l.valorIcms -= l.valorDiferimento;
        }
    }
    if (l.aliqFcp > Currency() && l.baseIcms > Currency()) {
        // Follows the ICMS base as it stands after the steps above, so a line whose base was
        // cleared gets no new FCP here. Whatever base and value came with the line are replaced.
        l.baseFcp = l.baseIcms;
        l.valorFcp = pct(l.baseFcp, l.aliqFcp);
    }
    if (l.subtotal.isZero())
        l.subtotal = (l.quant * l.unitario - l.desconto).rounded(4);
    // a code without tax substitution has none on the line, whatever MVA the
    // product or the source document brought: the NF-e has no place for it,
    // and the note's ST totals would not be those of its lines
    const bool simples = FilialDaNota().IsSimplesNacional();
    // The code's class governs both steps that follow: Nenhuma clears the MVA, which also switches
    // off the ST calculation further down, and only Cobrada may keep an ST rate.
    const StDoCodigo st = stDoCodigo(l.cst, simples);
    if (st == StDoCodigo::Nenhuma) {
        l.mva = l.baseSt = l.valorSt = Currency();
        l.baseFcpSt = l.aliqFcpSt = l.valorFcpSt = Currency();
    }
    // the ST charged is computed with the destination's internal rate, which
    // the line keeps as its ST rate (the NF-e's pICMSST); ST charged earlier
    // has its own rate in pSt
    const QString ufDestino = edtUfCli->text().trimmed().toUpper();
    if (st != StDoCodigo::Cobrada || (l.mva <= Currency() && l.baseSt <= Currency()))
        l.aliqSt = Currency();
    else if (l.aliqSt.isZero())
        // NFBelcor: that firm's interstate ST is always 17 % of the base, whatever the item's rate
        l.aliqSt = tConfig::Liga(QStringLiteral("NFBelcor")) && ufDestino != SessaoAtual().inicio.estado
                       ? Currency(17)
                       : fisco_AliquotaStItemNf(simples, ufFilial(), ufDestino, l.aliqIcms);
    if (l.mva > Currency()) {
        // The ST base is the goods plus IPI, raised by the MVA: 1000.00 plus 50.00 of IPI with 40
        // % gives 1050.00 + 420.00 = 1470.00. The tax is the rate on that base less the
        // operation's own ICMS: at 18 %, 264.60 less, say, 180.00 leaves 84.60. A base or value
        // that came filled is kept.
        const Currency t = l.subtotal + l.valorIpi;
        if (l.baseSt.isZero())
            l.baseSt = t + pct(t, l.mva);
        if (l.valorSt.isZero())
            l.valorSt = pct(l.baseSt, l.aliqSt) -
                        fisco_IcmsProprioStItemNf(simples, l.cst, ufFilial(), ufDestino, l.subtotal, l.valorIcms);
        if (l.aliqFcpSt > Currency() && l.baseSt > Currency()) {
            l.baseFcpSt = l.baseSt;
            l.valorFcpSt = pct(l.baseFcpSt, l.aliqFcpSt);
        }
    }
    // CSOSN 202 and 203 carry no ICMS of their own in the NF-e, only the ST
    if (l.cst == QLatin1String("202") || l.cst == QLatin1String("203")) {
        // Has to come after the ST, whose calculation is given the line's own ICMS value; cleared
        // earlier, it would be passed as zero.
        l.baseIcms = Currency();
        l.valorIcms = Currency();
    }
    const QString sitPis = l.cstPis.trimmed();
    if (sitPis == QLatin1String("01") || sitPis == QLatin1String("02")) {
        // Comes after the ST because ST and IPI enter the base along with insurance, freight and
        // other expenses: 1130.00 + 20.00 of freight + 50.00 of IPI makes 1200.00, and 1.65 % of
        // it is 19.80. The PIS code alone picks the branch, for COFINS as well.
        l.basePis = l.baseCofins = (l.subtotal + l.seguro + l.frete + l.outros + l.valorSt + l.valorIpi).rounded(2);
        l.valorPis = pct(l.basePis, l.aliqPis);
        l.valorCofins = pct(l.baseCofins, l.aliqCofins);
    } else if (sitPis == QLatin1String("03")) {
        // With code 03 the rates are amounts per unit and not percentages, so the base is the
        // quantity: 10 units at 0.05 give 0.50.
        l.basePis = l.baseCofins = l.quant;
        l.valorPis = (l.quant * l.aliqPis).rounded(2);
        l.valorCofins = (l.quant * l.aliqCofins).rounded(2);
    } else {
        l.basePis = l.baseCofins = l.valorPis = l.valorCofins = Currency();
    }
    if (l.cfop > 0) {
        const bool quatro = l.cfop >= 1000;
        // The last three digits are the operation and the first is its direction and reach. A
        // three-digit code gets its first digit here: 102 on a sale to another state becomes 6102,
        // and 405 becomes 404 and then 6404. A code of four digits keeps the first digit it came
        // with.
        int nucleo = l.cfop % 1000;
        const bool mesmo = mesmoEstado();
        if (!mesmo && nucleo == 405)
            nucleo = 404;
        else if (mesmo && nucleo == 404)
            nucleo = 405;
        const int primeiro = quatro ? l.cfop / 1000 : (Entrada() ? (mesmo ? 1 : 2) : (mesmo ? 5 : 6));
        l.cfop = primeiro * 1000 + nucleo;
    }
    if (alvo < 0) {
        // The first item uses row 1, and later ones the row after the last. The row is noted in
        // novasLinhas_ so that atuTotal can add just this line instead of reading them all.
        alvo = grid()->Vazia() ? 1 : grid()->RowCount();
        if (alvo >= grid()->RowCount())
            grid()->SetRowCount(alvo + 1);
        novasLinhas_ << alvo;
    } else {
        // a line changed in place: the next count goes over every line
        somadas_ = -1;
    }
    escreveLinha(alvo, l);
    grid()->SetRow(alvo);
    EditandoItem = false;
}

// ---- checks of the save ----------------------------------------------------------------------

void TFormFisco_NfReg::verificaInfoGrid()
{
    const int n = Linhas();
    bool devolucao = false;
    for (int r = 1; r <= n; ++r) {
        const QString cfop = grid()->Cells(ColNf::Cfop, r).trimmed();
        if (!cfop.isEmpty() && cfopNaLista(ListaCfopDevolucao, cfop)) {
            // One return line makes the whole note a return, and the second loop then refuses any
            // line whose CFOP is not in that list.
            devolucao = true;
            break;
        }
        if (!cfop.isEmpty() && cfopNaLista(ListaCfopCombustivel, cfop) && edtTransport_MODE->currentIndex() == 0) {
            grid()->SetRow(r);
            Aviso(QStringLiteral("Existe(m) CFOP(s) de Combustivel na NF-e. \né obrigatório definir uma modalidade de Frete."));
        }
    }
    const bool simples = FilialDaNota().IsSimplesNacional();
    for (int r = 1; r <= n; ++r) {
        const QString cfop = soNumero(grid()->Cells(ColNf::Cfop, r));
        const QString cst = grid()->Cells(ColNf::Cst, r).trimmed();
        // Selects the row before the message so that the user sees which item is meant. The checks
        // below index cfop[0] and cfop[1] with no size test of their own, so they rely on Aviso
        // not returning once the size was refused.
        auto recusa = [&](const QString &msg) {
            grid()->SetRow(r);
            Aviso(msg);
        };
        if (devolucao && (cfop.isEmpty() || !cfopNaLista(ListaCfopDevolucao, cfop)))
            recusa(QStringLiteral("Foi encontrado item em operação de Devolução/Retorno no lançamento da Nota.\n\nPara Devolução/Retorno "
                                  "somente os CFOPs serão aceitos: \n") +
                   ListaCfopDevolucao + u'.');
        // The size is tested first so that cfop[0] exists. Codes beginning with 3 or 7 are refused
        // here even though the lists above contain some.
        if (cfop.size() != 4 || !QStringLiteral("1256").contains(cfop[0]))
            recusa(QStringLiteral("CFOP informado é inválido."));
        if (Entrada() && !QStringLiteral("12").contains(cfop[0]))
            recusa(QStringLiteral("Para operações de Entrada, o CFOP deve iniciar com \"1\" ou \"2\"."));
        if (!Entrada() && !QStringLiteral("56").contains(cfop[0]))
            recusa(QStringLiteral("Para operações de Saída, o CFOP deve iniciar com \"5\" ou \"6\"."));
        if (soNumero(cst).size() != 3)
            recusa(QStringLiteral("CST informado é inválido."));
        if (StrToCurr2(grid()->Cells(ColNf::Subtotal, r)) <= Currency())
            recusa(QStringLiteral("Subtotal do item é inválido."));
        // The second digit separates ordinary operations (x1xx) from those with tax substitution
        // (x4xx), and the CST has to agree: 5102 with 060 is refused, 5405 with 060 passes this
        // check. Under Simples Nacional the same idea is applied to whole CSOSN codes.
        const QChar d2 = cfop[1];
        const QString sit = cst.mid(1, 2);
        const bool invalida =
            simples ? ((d2 == u'1' && cst == QLatin1String("500")) ||
                       (d2 == u'4' && (cst == QLatin1String("101") || cst == QLatin1String("102") || cst == QLatin1String("103"))))
                    : ((d2 == u'1' && (sit == QLatin1String("60") || sit == QLatin1String("70"))) ||
                       (d2 == u'4' && (sit == QLatin1String("00") || sit == QLatin1String("40"))));
        if (invalida)
            recusa(QStringLiteral("Operação com CFOP/CST informado é inválido.\n    CFOP: ") + grid()->Cells(ColNf::Cfop, r) +
                   QStringLiteral("\n    CST: ") + grid()->Cells(ColNf::Cst, r));
        const int ipi = StrToInt2(grid()->Cells(ColNf::IpiTributo, r));
        // IPI codes run from 00 to 49 for entries and from 50 up for exits, so 53 on an entry or
        // 03 on an exit is refused.
        if ((Entrada() && ipi >= 50) || (!Entrada() && ipi < 50))
            recusa(QStringLiteral("CST declarado no IPI é inválido para a operação de ") + edtOperacao->currentText().trimmed() + u'.');
    }
    if (n > 0)
        grid()->SetRow(1);
}

// ---- totals ----------------------------------------------------------------------------------------

namespace {

// What one line adds to the note's totals (the note's own total aside).
void somaLinha(tTotaisNf &t, const tLinhaNf &l, bool simples)
{
    if (l.desconto.isZero()) {
        t.itens += l.subtotal;
    } else {
        // A discounted line enters at its gross value, with the difference counted as discount, so
        // that both can be shown and their difference is still the line's value: 3 at 10.00 with a
        // subtotal of 28.00 adds 30.00 to the items and 2.00 to the discount. The discount field
        // only picks the branch.
        const Currency bruto = (l.quant * l.unitario).rounded(2);
        t.itens += bruto;
        if (l.subtotal < bruto)
            t.desconto += bruto - l.subtotal;
    }
    // The line holds the weight of one unit, hence the product by the quantity.
    t.pesoB += l.quant * l.pesoB;
    t.pesoL += l.quant * l.pesoL;
    const QString cst = l.cst.trimmed(), sit = cst.mid(1, 2);
    // These codes keep their ICMS on the line but out of the note's sum. The ST test further down
    // covers both regimes at once, as ST retained earlier (x60 or 500) is not charged on this
    // note.
    const bool somaIcms = simples ? !(cst == QLatin1String("101") || cst == QLatin1String("201") || cst == QLatin1String("500"))
                                  : sit != QLatin1String("60");
    if (somaIcms) {
        t.baseIcms += l.baseIcms;
        t.valorIcms += l.valorIcms;
    }
    if (sit != QLatin1String("60") && cst != QLatin1String("500")) {
        t.baseSt += l.baseSt;
        t.valorSt += l.valorSt;
    }
    t.ipi += l.valorIpi;
    t.frete += l.frete;
    t.seguro += l.seguro;
    t.outros += l.outros;
    t.pis += l.valorPis;
    t.cofins += l.valorCofins;
    t.fcp += l.valorFcp;
    t.fcpSt += l.valorFcpSt;
    t.fcpStRet += l.valorFcpStRet;
}

} // namespace

void TFormFisco_NfReg::atuTotal()
{
    const int n = Linhas();
    // the lines placed since the last count only add theirs
    const bool simples = FilialDaNota().IsSimplesNacional();
    // The earlier sum is reused only if it is still valid, the tax regime is the same and the rows
    // added since are exactly the ones after it: 10 counted, row 11 new and 11 lines now. A
    // removed row breaks the count and a line changed in place sets somadas_ to -1, and both lead
    // to the full sum. Without this, placing many lines one at a time would read the whole grid
    // each time.
    const bool soNovas = somadas_ >= 0 && simples == somadasSimples_ && !novasLinhas_.isEmpty() &&
                         somadas_ == n - int(novasLinhas_.size()) &&
                         std::all_of(novasLinhas_.begin(), novasLinhas_.end(), [this](int r) { return r > somadas_; });
    if (soNovas) {
        tTotaisNf t = totais_;
        for (int r : std::as_const(novasLinhas_))
            somaLinha(t, Linha(r), simples);
        novasLinhas_.clear();
        fechaTotais(t, n);
        return;
    }
    // Also the way taken when cells were changed directly, as by RateioDesconto, because
    // novasLinhas_ is then empty.
    QList<tLinhaNf> linhas;
    linhas.reserve(n);
    for (int r = 1; r <= n; ++r)
        linhas.append(Linha(r));
    totaliza(linhas);
}

void TFormFisco_NfReg::totaliza(const QList<tLinhaNf> &linhas)
{
    const bool simples = FilialDaNota().IsSimplesNacional();
    tTotaisNf t;
    for (const tLinhaNf &l : linhas)
        somaLinha(t, l, simples);
    // The full sum already holds the pending rows; left in the list, they could be added a second
    // time by the next count.
    novasLinhas_.clear();
    somadasSimples_ = simples;
    fechaTotais(t, int(linhas.size()));
}

void TFormFisco_NfReg::fechaTotais(tTotaisNf t, int linhas)
{
    // The operation can be changed only while the note has no lines.
    edtOp->setEnabled(linhas == 0);
    // Always built again from the parts, so it is right for both ways of counting. ICMS, PIS,
    // COFINS and the FCP of the operation itself are left out and ST, its FCP and IPI are added:
    // items 1000.00, IPI 50.00, ST 84.60, freight 20.00 and discount 30.00 give 1124.60.
    t.nota = t.ipi + t.itens + t.valorSt + t.seguro + t.outros + t.frete - t.desconto + t.fcpSt;
    totais_ = t;
    somadas_ = linhas;
    if (!tConfig::Liga(QStringLiteral("AtFreteNoPedido"))) {
        // A zero weight does not overwrite the field, so a weight typed by hand stays when the
        // products have none.
        if (!t.pesoB.isZero())
            edtPesoB->SetValor(t.pesoB);
        if (!t.pesoL.isZero())
            edtPesoL->SetValor(t.pesoL);
    }
    mostraTotais();
}

void TFormFisco_NfReg::mostraTotais()
{
    const tTotaisNf &t = totais_;
    const std::pair<const char *, Currency> p[] = {
        {"pnlTotalItens", t.itens}, {"pnlBaseIcms", t.baseIcms}, {"pnlValorIcms", t.valorIcms}, {"pnlBaseSubst", t.baseSt},
        {"pnlValorSubst", t.valorSt}, {"pnlFrete", t.frete}, {"pnlSeguro", t.seguro}, {"pnlOutros", t.outros},
        {"pnlIpi", t.ipi}, {"pnlDesconto", t.desconto}, {"pnlTotalPis", t.pis}, {"pnlTotalCofins", t.cofins},
        {"pnlValorFcp", t.fcp}, {"pnlValorFcpSt", t.fcpSt}, {"pnlValorFcpStRet", t.fcpStRet}, {"pnlTotalNota", t.nota}};
    for (const auto &[nome, v] : p)
        if (auto *l = Controle<QLabel>(QString::fromLatin1(nome)))
            l->setText(m2(v) + u' ');
}

// ---- apportionment and price variation ---------------------------------------------------------

void TFormFisco_NfReg::RateioDesconto(Currency valor)
{
    const int n = Linhas();
    // A negative value is a discount and a positive one a surcharge. The base comes from totais_,
    // so the totals must have been counted since the last change to the lines. A discount equal to
    // the base is refused too.
    const Currency base = totais_.itens - totais_.desconto + totais_.outros;
    if (valor < Currency() && valor.abs() >= base)
        Aviso(QStringLiteral("O valor do desconto não pode ser maior do que o total dos itens."));
    auto grava = [&](int r, Currency desc, Currency outros, Currency sub) {
        // Writing through the cells makes acompanhaGrade drop the stored copy of the row, and the
        // closing atuTotal then reads the new figures.
        grid()->SetCells(ColNf::Desconto, r, m2(desc));
        grid()->SetCells(ColNf::Outros, r, m2(outros));
        grid()->SetCells(ColNf::Subtotal, r, m2(sub));
    };
    if (valor.isZero()) {
        // Zero clears: the discount and other expenses of each line go, including those it had
        // before any apportionment, and the subtotal returns to quantity times price.
        for (int r = 1; r <= n; ++r) {
            const tLinhaNf l = Linha(r);
            grava(r, Currency(), Currency(), l.quant * l.unitario);
        }
        atuTotal();
        return;
    }
    Currency soma;
    for (int r = 1; r <= n; ++r) {
        const tLinhaNf l = Linha(r);
        // each share in cents, as the line keeps it, so that the rest the
        // last line takes makes the lines add up to the value exactly
        const Currency parte = r < n ? (l.subtotal / base * valor).rounded(2) : valor - soma;
        soma += parte;
        // A discount lowers the subtotal and is added to the discount already on the line. A
        // surcharge goes to the other expenses and leaves the subtotal alone, since the note's
        // total adds those separately.
        if (parte < Currency())
            grava(r, l.desconto + parte.abs(), l.outros, l.subtotal - parte.abs());
        else
            grava(r, l.desconto, l.outros + parte, l.subtotal);
    }
    atuTotal();
}

void TFormFisco_NfReg::btnRateioClick()
{
    if (Linhas() == 0)
        Aviso(QStringLiteral("Não existe itens na nota para ratear o valor."));
    if (rateioAplicado_) {
        if (!pergunta(QStringLiteral("Rateio já foi utilizado.Deseja limpar e aplicar um novo valor?")))
            return;
        // Takes the earlier apportionment off first; a new value would otherwise be spread on top
        // of it.
        RateioDesconto(Currency());
    }
    TFormFiscoNFRateioDescAcres *d = nullptr;
    Currency valor;
    {
        TFormFiscoNFRateioDescAcres form(this);
        d = &form;
        Dialogos::Executa(form);
        // The discount wins if both fields are filled, and is passed on as a negative value. It is
        // read inside the block because the dialog is destroyed at its end.
        valor = d->edtDesc->Valor() > Currency() ? -d->edtDesc->Valor() : d->edtAcres->Valor();
    }
    // a dialog left with no value spreads nothing: the lines keep the
    // discounts and expenses they came with
    if (valor.isZero())
        return;
    RateioDesconto(valor);
    rateioAplicado_ = true;
}

void TFormFisco_NfReg::btnVariacaoClick()
{
    QString texto;
    if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Informe o percentual de variação abaixo:"), texto) ||
        texto.trimmed().isEmpty()) {
        Alo(QStringLiteral("Não informado."));
        percVariacao_ = Currency();
        return;
    }
    bool ok = false;
    const Currency v = ::StrToCurr2(texto, &ok);
    if (!ok) {
        Alo(QStringLiteral("Dados informado é inválido."));
        percVariacao_ = Currency();
        return;
    }
    // Kept as a reduction whatever sign is typed: 5 and -5 both store -5. Leaving the question, a
    // blank answer or an invalid one sets it back to zero. cadItem hands it to the item form.
    percVariacao_ = v > Currency() ? -v : v;
}

// ---- item entry ---------------------------------------------------------------------------------------

void TFormFisco_NfReg::btnF3Click()
{
    TFormRegLancto::btnF3Click();
    atuTotal();
}

void TFormFisco_NfReg::btnF5Click()
{
    // Opens a new item form after each confirmed line, and stops at the first one left without
    // confirming.
    while (cadItem(0)) {
    }
}

void TFormFisco_NfReg::btnF4Click()
{
    if (Linhas() == 0)
        Aviso(QStringLiteral("Registro não selecionado."));
    EditandoItem = true;
    // cadGrade clears the flag once the line is placed, but a cancelled form or a refused check
    // never gets there. Left on, the next new item would overwrite the selected row.
    struct Fim { ~Fim() { EditandoItem = false; } } fim;
    cadItem(1);
}

bool TFormFisco_NfReg::cadItem(int corrige)
{
    VerificaEdits({edtResp}, {QStringLiteral("Pessoa")});
    EditandoItemDevolucao = EditandoItem && ModoDevolucaoCompra;
    // Only the digits count, so the punctuation of the document does not matter: 11 are a CPF and
    // 14 a CNPJ.
    const int doc = int(soNumero(lblCpfCgc->text()).size());
    if (doc != 11 && doc != 14)
        Aviso(QStringLiteral("CPF/CNPJ do destinatário não informado ou inválido.\nVerifique o cadastro do mesmo."));
    if (edtUfCli->text().trimmed().isEmpty())
        Aviso(QStringLiteral("Estado do cliente não informado.\nVerifique o cadastro do mesmo."));
    TFormFisco_NfRegItem item(this);
    if (UsaOperacoesNfe) {
        // The operation's number is the text before the first full stop in the box. The
        // dereference further down relies on Aviso not returning when nothing was found.
        const tNfe_Operacoes *op = OperacaoNFe(edtOp->currentText().section(u'.', 0, 0).toInt());
        if (!op)
            Aviso(QStringLiteral("Operação em Nota Fiscal não selecionada."));
        item.OperacaoNf = *op;
        item.UsaOperacao = true;
    }
    if (auto *f7 = Controle(QStringLiteral("btnF7")))
        item.SetConfirmaVisivel(f7->isVisible());
    // The form's inputs are filled in before CarregaLinha, because that runs the item handlers
    // over the loaded line.
    item.UfDestinatario = edtUfCli->text().trimmed();
    item.PercVariacao = percVariacao_;
    item.TipoOperacao = Entrada() ? QStringLiteral("E") : QStringLiteral("S");
    item.Destinatario = StrToInt2(edtResp->text());
    item.LimparCampos();
    const int row = grid()->Row();
    QString ean;
    if (corrige == 0) {
        item.boxTipoIPI->setCurrentIndex(4);
    } else {
        const tLinhaNf l = Linha(row);
        // The item form has no field for the EAN, so it is held here and put back on the confirmed
        // line; without that, editing an item would erase it.
        ean = l.ean;
        item.CarregaLinha(l);
        // On a note that references coupons, the line's full CFOP is shown, and locked when it is
        // 5929 or 6929, so that editing an item cannot detach it from the coupons' operation.
        if (!CodAnexos.isEmpty()) {
            item.edtCFOP->setText(l.cfop > 0 ? QString::number(l.cfop) : QString());
            item.edtCFOP->setEnabled(QString::number(l.cfop).mid(1, 3) != QLatin1String("929"));
        }
    }
    Dialogos::Executa(item);
    if (!item.Confirmado)
        return false;
    tLinhaNf l = item.LinhaConfirmada();
    // The discount is deduced from the line value on the form: 3 at 10.00 with a value of 28.00
    // gives 2.00. A nonzero discount also makes somaLinha count the line by its gross value.
    l.desconto = (l.quant * l.unitario).rounded(2) - l.subtotal;
    l.ean = ean;
    cadGrade(l);
    atuTotal();
    return true;
}

// ---- incorporation of a hand-off ------------------------------------------------------------------------

void TFormFisco_NfReg::incorpora()
{
    // Runs on every way out, including the empty hand-off and an exception, so that a pending
    // apportionment is not applied to a later note.
    struct Fim
    {
        ~Fim()
        {
            MsgStatus();
            RateioPendente = false;
            ValorRateioPendente = Currency();
        }
    } fim;
    MsgStatus(QStringLiteral("Aguarde, incorporando os itens..."));
    if (NfeItens.isEmpty())
        return;
    try {
        incorporaItens();
    } catch (const EAbort &) {
        // an item that cannot become a note line abandons the generation: the register does not stay open
        QTimer::singleShot(0, this, &QDialog::reject);
        throw;
    }
    // incorporaItens only places lines. The count has to come before the apportionment, which
    // takes its base from the totals.
    atuTotal();
    MsgStatus();
    if (RateioPendente)
        RateioDesconto(ValorRateioPendente);
}

void TFormFisco_NfReg::incorporaItens()
{
    DesativaEncerramentoDatabaseEmErro();
    edtOperacao->setCurrentIndex(NfeNota.Operacao.trimmed() == QLatin1String("E") ? 0 : 1);
    if (!NfeNota.Natureza.trimmed().isEmpty())
        edtNatureza->setText(NfeNota.Natureza.trimmed());
    QString ufDest;
    bool consumidorFinal = false;
    QString indicadorIe = QStringLiteral("1");
    if (NfeNota.CodPessoa > 0) {
        edtResp->setText(QString::number(NfeNota.CodPessoa));
        // Changing the text in code does not make the field lose focus, so its exit handler is
        // called by hand.
        edtRespExit();
        TQuery q;
        if (SQL_Consulta(QStringLiteral("select c.*, m.uf from cliente c  left join cidades m on m.codigo = c.municipio where c.codigo = :c"),
                         {{QStringLiteral("c"), NfeNota.CodPessoa}}, &q) > 0) {
            ufDest = q.FieldByName(QStringLiteral("uf")).AsString().trimmed().toUpper();
            // A person with a CPF, or one marked as not a taxpayer, is a final consumer. The
            // registration indicator stays "1" when there are digits in it, becomes "2" for the
            // word ISENTO and "9" for anything else, blank included.
            consumidorFinal = soNumero(q.FieldByName(QStringLiteral("cpfcgc")).AsString()).size() == 11 ||
                              q.FieldByName(QStringLiteral("naocontribuinte")).AsString().trimmed() == QLatin1String("1");
            if (soNumero(q.FieldByName(QStringLiteral("inscestrg")).AsString()).isEmpty())
                indicadorIe = q.FieldByName(QStringLiteral("inscestrg")).AsString().trimmed().toUpper() == QLatin1String("ISENTO")
                                  ? QStringLiteral("2")
                                  : QStringLiteral("9");
        }
    }
    // The text already in the field comes first, so when the limit is passed it is the end of the
    // incoming note that is cut.
    edtObsF->setPlainText((edtObsF->toPlainText() + u' ' + NfeNota.ObsFisco).trimmed().left(limiteObsF));
    edtObsC->setPlainText((edtObsC->toPlainText() + u' ' + NfeNota.ObsContribuinte).trimmed().left(limiteObsC));
    const bool simples = FilialDaNota().IsSimplesNacional();
    const bool embalagem = tConfig::EstEmbalagemPorItem();
    const bool contribuinte = !fisco_ClienteNaoContribuinte(NfeNota.CodPessoa);
    const QString indAtiv = tConfig::Valor(QStringLiteral("IND_ATIV")).trimmed();
    const QString produtos = SQL_TabelaEstoque();
    // Taken by reference: the rates, the IPI code and the base settled below are also written back
    // to the hand-off's items. An item whose product is not found, or whose unit is "SE", makes no
    // line and raises no message.
    for (tNfeItens &e : NfeItens) {
        QString cst = e.Cst.trimmed();
        TQuery p;
        if (SQL_Consulta(QStringLiteral("SELECT p.codigo, p.nome, p.un, p.icms_sai, p.pesob, p.pesol, p.codncm, p.codcest, p.piscof, "
                                        "a.valor AS aliq_valor, a.aliq_fcp, o.cst AS cst_out, o.cstipi, o.calcipi, o.icmaliq "
                                        "FROM %1 p LEFT JOIN aliquota a ON a.codigo = p.aliquota LEFT JOIN estout o ON o.codigo = p.codigo "
                                        "WHERE p.codigo = :c")
                             .arg(produtos),
                         {{QStringLiteral("c"), e.CodProduto}}, &p) == 0)
            continue;
        auto s = [&](const char *c) { return p.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        auto m = [&](const char *c) { return p.FieldByName(QString::fromLatin1(c)).AsCurrency(); };
        if (s("un").toUpper() == QLatin1String("SE"))
            continue;
        const Currency fcpProduto = m("aliq_fcp");
        if (NaLista(cst, QStringLiteral("010;030;070")) && !cst.isEmpty())
            e.AliqFcpSt = fcpProduto;
        // The item's own PIS/COFINS table comes before the product's. If neither leads to a record
        // the whole incorporation stops: the EAbort is caught in incorpora, which closes the
        // register.
        const int codPis = e.CodPisCofins > 0 ? e.CodPisCofins : p.FieldByName(QStringLiteral("piscof")).AsInteger();
        TQuery pc;
        const bool temPis = codPis > 0 && SQL_Consulta(QStringLiteral("SELECT saida, aliqpis, aliqcofins FROM piscof WHERE codigo = :c"),
                                                       {{QStringLiteral("c"), codPis}}, &pc) > 0;
        if (!temPis) {
            ExigeCadastro(QStringLiteral("piscof"), QStringLiteral("Nenhuma tabela de PIS/COFINS cadastrada."),
                          QStringLiteral("nFisPisCofins"));
            QString texto = QStringLiteral("Código da Tabela de PIS/COFINS não informado ou inválido.\nVerifique o cadastro do item "
                                           "\"%1.%2\" e tente novamente.")
                                .arg(e.CodProduto)
                                .arg(s("nome"));
            if (const QString caminho = CaminhoDoMenu(QStringLiteral("nCadEstCad")); !caminho.isEmpty())
                texto += QStringLiteral("\nO item se corrige em %1.").arg(caminho);
            Alo(texto);
            throw EAbort();
        }
        const int cfop = e.Cfop;
        Currency aliq;
        QString ipi, pis;
        if (cfop % 1000 == 929 && contribuinte) {
            aliq = Currency();
            ipi = QStringLiteral("2");
            pis = QStringLiteral("07");
            cst = simples ? QStringLiteral("900") : QStringLiteral("090");
        } else {
            // The CST is the item's, else the product's own, else the one its tribute letter
            // gives. Taking the product's drops the item's rate, and "000" with no rate then takes
            // the product's rate and FCP: a product with tribute T and no CST, outside Simples
            // Nacional, ends as "000" at the rate of its aliquota record.
            aliq = e.AliqIcms;
            if (cst.isEmpty()) {
                cst = s("cst_out");
                aliq = Currency();
            }
            if (cst.isEmpty())
                cst = cstDoTributo(s("icms_sai").toUpper(), simples);
            if (cst == QLatin1String("000") && aliq.isZero()) {
                aliq = m("aliq_valor");
                e.AliqFcp = fcpProduto;
            }
            ipi = indAtiv == QLatin1String("0") ? (e.CstIpi.trimmed().isEmpty() ? s("cstipi") : e.CstIpi.trimmed()) : QStringLiteral("3");
            pis = pc.FieldByName(QStringLiteral("saida")).AsString().trimmed();
        }
        if (ipi.isEmpty())
            ipi = QStringLiteral("3");
        // Keeps the last digit and sets the first by direction: "3" becomes "03" on an entry and
        // "53" on an exit.
        ipi = (NfeNota.Operacao.trimmed() == QLatin1String("E") ? QStringLiteral("0") : QStringLiteral("5")) + ipi.right(1);
        // a sale to a final consumer of another state carries the interstate rate and its own CFOP
        int cfopFinal = cfop;
        const QString cfopTexto = QString::number(cfop);
        if (ufFilial() != ufDest && !ufDest.isEmpty() && consumidorFinal && indicadorIe == QLatin1String("9") &&
            NfeNota.Operacao.trimmed() != QLatin1String("E") && !ListaCfopDevolucao.contains(cfopTexto) &&
            !QStringLiteral("6552,6922,6929").contains(cfopTexto) &&
            !QStringLiteral("1414,1415,1451,1452,1554,1664,1902,1903,1904,1906,1907,1909,1913,1914,1916,1921,1925,2414,2415,2554,2664,"
                            "2902,2903,2904,2906,2907,2909,2913,2914,2916,2921,2925,5664,5665,5902,5903,5906,5907,5909")
                 .contains(cfopTexto) &&
            !QStringLiteral("5414,5415,5451,5501,5502,5504,5505,5554,5657,5663,5666,5901,5904,5905,5908,5910,5911,5912,5914,5915,5917,"
                            "5920,5923,5924,5934,6414,6415,6501,6502,6504,6505,6554,6657,6663,6666,6901,6904,6905,6908,6910,6911,"
                            "6912,6914,6915,6917,6920,6923,6924,6934,5152")
                 .contains(cfopTexto) &&
            (e.Cst.trimmed().isEmpty() || !NaLista(e.Cst.trimmed(), QStringLiteral("040;041;103;300;400")))) {
            // The CFOP changes only when the item itself came with "000"; a CST filled in above
            // does not count. The rate is replaced for all lines that meet the conditions, and
            // becomes zero when the pair of states has no record.
            if (e.Cst.trimmed() == QLatin1String("000"))
                cfopFinal = indAtiv == QLatin1String("0") ? 6107 : 6108;
            TQuery r;
            aliq = SQL_Consulta(QStringLiteral("SELECT aliquota FROM sys_icmsinteruf WHERE uforigem = :o AND ufdestino = :d"),
                                {{QStringLiteral("o"), ufFilial()}, {QStringLiteral("d"), ufDest}}, &r) > 0
                       ? r.Fields(0).AsCurrency()
                       : Currency();
        }
        e.CstIpi = ipi;
        if (ModoDevolucaoCompra && e.ValorIpi > Currency())
            e.CstIpi = QStringLiteral("50");
        Currency base;
        // A purchase return keeps the base, rates and IPI of its source, so that it mirrors the
        // purchase. Other notes compute the base here, and without a rate there is none.
        if (ModoDevolucaoCompra)
            base = e.BaseIcms;
        else
            base = aliq > Currency() ? (e.Quantidade * e.Unitario - e.Desconto).rounded(2) : Currency();
        if (e.ReducaoBase > Currency() && base > Currency())
            base -= pct(base, e.ReducaoBase);
        e.BaseIcms = base;

        // subtotal, valorIcms and valorSt are left at zero on purpose of cadGrade's rule that an
        // empty value is computed; it works them out from the quantity, base, rate and MVA set
        // here.
        tLinhaNf l;
        l.codigo = e.CodProduto;
        l.descricao = s("nome");
        if (embalagem && !e.Ean.trimmed().isEmpty()) {
            l.descricao += u' ' + est_ObsCodBarras(e.Ean.trimmed()).trimmed();
        }
        l.un = embalagem && !e.Un.trimmed().isEmpty() ? e.Un.trimmed() : s("un");
        l.quant = e.Quantidade;
        l.unitario = e.Unitario;
        l.desconto = e.Desconto;
        l.frete = e.Frete;
        l.outros = e.Outros;
        l.cfop = cfopFinal;
        l.cst = cst;
        l.ncm = s("codncm");
        l.cest = s("codcest");
        l.baseIcms = base;
        l.aliqIcms = ModoDevolucaoCompra ? e.AliqIcms : aliq;
        l.mva = e.MvaSt;
        l.baseSt = ModoDevolucaoCompra ? e.BaseSt : Currency();
        l.ipiTributo = e.CstIpi;
        l.calcIpi = ModoDevolucaoCompra ? QStringLiteral("P") : s("calcipi");
        l.aliqIpi = ModoDevolucaoCompra ? e.AliqIpi : Currency();
        l.valorIpi = ModoDevolucaoCompra ? e.ValorIpi : Currency();
        l.pesoB = m("pesob");
        l.pesoL = m("pesol");
        l.codPisCof = codPis;
        l.cstPis = l.cstCofins = pis;
        l.aliqPis = pc.FieldByName(QStringLiteral("aliqpis")).AsCurrency();
        l.aliqCofins = pc.FieldByName(QStringLiteral("aliqcofins")).AsCurrency();
        l.baseFcp = e.BaseFcp;
        l.aliqFcp = e.AliqFcp;
        l.valorFcp = e.ValorFcp;
        l.baseFcpSt = e.BaseFcpSt;
        l.aliqFcpSt = e.AliqFcpSt;
        l.valorFcpSt = e.ValorFcpSt;
        l.baseFcpStRet = e.BaseFcpStRet;
        l.aliqFcpStRet = e.AliqFcpStRet;
        l.valorFcpStRet = e.ValorFcpStRet;
        l.pSt = e.AliqStFcp;
        l.reducao = e.ReducaoBase;
        l.icmsStDest = e.IcmsStDest;
        l.percDiferimento = e.PercDiferimento;
        l.valorDiferimento = e.ValorDiferimento;
        l.ean = embalagem ? e.Ean : QString();
        cadGrade(l);
    }
}

// ---- reference of fiscal coupons (F6) -----------------------------------------------------------------

void TFormFisco_NfReg::btnF6Click()
{
    // The coupons' lines replace the grid's content below, so the reference is accepted only on a
    // note with no items.
    if (Linhas() > 0)
        Aviso(QStringLiteral("Não é possível referenciar Cupons Fiscais com item já lançado."));
    CodAnexos.clear();
    VerificaEdits({edtResp}, {QStringLiteral("Cliente")});
    {
        TFormFisco_nfRegReferenciada d(this);
        d.CodDestinatario = StrToInt2(edtResp->text());
        Dialogos::Executa(d);
        if (d.Confirmado)
            for (int r = 1; r < d.grid->RowCount(); ++r)
                if (StrToInt2(d.grid->Cells(0, r)) > 0)
                    CodAnexos.append({StrToInt2(d.grid->Cells(0, r)), QStringLiteral("V")});
    }
    // Leaving the dialog without choosing keeps the grid as it is, but any earlier references are
    // already cleared.
    if (CodAnexos.isEmpty())
        return;
    grid()->Limpar();
    const int cfop = edtUfCli->text().trimmed().toUpper() == SessaoAtual().inicio.estado ? 5929 : 6929;
    QStringList vendas;
    for (const auto &a : CodAnexos)
        vendas << QString::number(a.Codigo);
    TQuery q;
    // One row per product over all the chosen sales, cancelled items aside. Each item takes its
    // share of the sale's discount or surcharge in proportion to its subtotal: with items of
    // 100.00, descacres of -10.00 and a value of 90.00, an item of 40.00 nets 36.00. The CASE
    // avoids dividing by zero when the items add up to nothing.
    SQL_Consulta(QStringLiteral("SELECT i.codprod, MAX(p.nome) AS nome, MAX(p.un) AS un, MAX(p.icms_sai) AS icms_sai, "
                                "MAX(p.codncm) AS codncm, MAX(p.codcest) AS codcest, SUM(i.quant) AS quant, "
                                "SUM(i.quant * i.unitario) AS bruto, SUM(i.subtotal + CASE WHEN v.valor - v.descacres = 0 THEN 0 ELSE "
                                "%2 END) AS liquido FROM vendai i JOIN venda v ON "
                                "v.codigo = i.nvenda JOIN estoque p ON p.codigo = i.codprod WHERE i.nvenda IN (%1) AND "
                                "COALESCE(i.aliquota, '') <> 'CANC' GROUP BY i.codprod ORDER BY MAX(p.nome), i.codprod")
                     .arg(vendas.join(u','), Dialeto::divide(QStringLiteral("i.subtotal * v.descacres"),
                                                             QStringLiteral("v.valor - v.descacres"))),
                 &q);
    const bool simples = FilialDaNota().IsSimplesNacional();
    const bool contribuinte = !fisco_ClienteNaoContribuinte(StrToInt2(edtResp->text()));
    for (; !q.Eof(); q.Next()) {
        const Currency quant = q.FieldByName(QStringLiteral("quant")).AsCurrency();
        const Currency bruto = q.FieldByName(QStringLiteral("bruto")).AsCurrency();
        Currency valorLinha = q.FieldByName(QStringLiteral("liquido")).AsCurrency();
        if (valorLinha.isZero())
            valorLinha = bruto.rounded(2);
        // The price is an average in cents, so price times quantity may miss the net value. For 3
        // units with a gross of 10.00 the price is 3.33, or 9.99 in all: a net value of 9.00
        // leaves -0.99, which becomes the line's discount, while a positive rest is spread over
        // the price.
        Currency unitario = (bruto / quant).rounded(2);
        Currency resto = valorLinha - (unitario * quant).rounded(2);
        if (resto > Currency()) {
            unitario += (resto / quant).rounded(2);
            resto = Currency();
        }
        tLinhaNf l;
        l.codigo = q.FieldByName(QStringLiteral("codprod")).AsInteger();
        l.descricao = q.FieldByName(QStringLiteral("nome")).AsString().trimmed();
        l.un = q.FieldByName(QStringLiteral("un")).AsString().trimmed();
        l.quant = quant;
        l.unitario = unitario;
        // Set explicitly so that cadGrade keeps it, and the line is worth exactly the coupons' net
        // value even where the rounded price does not reach it.
        l.subtotal = valorLinha;
        l.desconto = resto < Currency() ? resto.abs() : Currency();
        l.cfop = cfop;
        l.cst = contribuinte ? (simples ? QStringLiteral("900") : QStringLiteral("090"))
                             : cstDoTributo(q.FieldByName(QStringLiteral("icms_sai")).AsString().trimmed().toUpper(), simples);
        l.ncm = q.FieldByName(QStringLiteral("codncm")).AsString().trimmed();
        l.cest = q.FieldByName(QStringLiteral("codcest")).AsString().trimmed();
        l.ipiTributo = QStringLiteral("53");
        // With no rate on the line and code 07 for both contributions, cadGrade computes no ICMS,
        // PIS or COFINS for goods already recorded on the coupons.
        l.cstPis = l.cstCofins = QStringLiteral("07");
        cadGrade(l);
    }
    atuTotal();
}
