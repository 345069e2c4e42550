/*
 * Holds the lot and size/colour splits of the document being entered in function-local statics,
 * one set shared by the whole process. est_SolicitaLote passes the question to an installed
 * dialog, est_LotesParaDivisao supplies the rows, and est_ConcluiDivisaoLote checks and books
 * them. Booked lots are kept twice: per product in lotesLancados(), which lowers what later items
 * find available, and per launched item in itensLancados(), which lets a split be reopened. The
 * barcode layout is loaded on first use and serves both building and reading the code.
 */
#include "stock/posting/Lotes.h"

#include "stock/posting/ItemCorrente.h"

#include "frame/config/Config.h"
#include "frame/core/Documentos.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <algorithm>

namespace {

DialogoGradeCorRefcia g_refcia;
bool g_layoutLido = false;

// Finds the entry by code or appends an empty one. The reference points into the list, so a later
// append may invalidate it.
b_ItensLancSeq &itemDe(QList<b_ItensLancSeq> &lista, int codigo)
{
    for (auto &i : lista)
        if (i.codigo == codigo) return i;
    lista.append(b_ItensLancSeq{codigo, {}, {}});
    return lista.last();
}

} // namespace

// Looked up by the launched item's code (codLancado), not by product.
QList<b_ItensLancSeq> &itensLancados()
{
    static QList<b_ItensLancSeq> l;
    return l;
}
// Looked up by product code, so several items of one product add up in a single entry.
QList<b_ItensLancSeq> &lotesLancados()
{
    static QList<b_ItensLancSeq> l;
    return l;
}
b_LoteItem &loteAtual()
{
    static b_LoteItem l;
    return l;
}
QList<b_GradesCorItem> &gradesCorLancadas()
{
    static QList<b_GradesCorItem> l;
    return l;
}
tEst_CodbarGradeCor &codBarGradeCor()
{
    static tEst_CodbarGradeCor c;
    if (!g_layoutLido) {
        // Set before loading because est_CarregaLayoutGradeCor calls codBarGradeCor() itself and
        // must find the flag already on.
        g_layoutLido = true;
        est_CarregaLayoutGradeCor();
    }
    return c;
}
bool &saldoGradeCorInsuficiente()
{
    static bool b = false;
    return b;
}
Currency &saldoGradeCorTotal()
{
    static Currency c;
    return c;
}

// loteAtual() and gradesCorLancadas() keep their contents here; est_SolicitaLote and
// est_SolicitaGradeCorComposto reset them.
void est_LimpaItensLancados()
{
    itensLancados().clear();
    lotesLancados().clear();
}

void est_CarregaLayoutGradeCor()
{
    // Keeps the codBarGradeCor() call below from starting a second load when this function is the
    // first one called.
    g_layoutLido = true;
    tEst_CodbarGradeCor &c = codBarGradeCor();
    c = tEst_CodbarGradeCor{};
    // With sizes/colours off the layout stays zeroed and still counts as read, so turning the
    // setting on later takes another explicit call.
    if (!tConfig::Est_GradeCor()) return;
    c.prefixo = tConfig::Valor(QStringLiteral("Grd_CodInicial")).trimmed();
    c.posCodigo = tConfig::Inteiro(QStringLiteral("Grd_Item1"));
    c.tamCodigo = tConfig::Inteiro(QStringLiteral("Grd_Item2"));
    c.posGrade = tConfig::Inteiro(QStringLiteral("Grd_Grade1"));
    c.tamGrade = tConfig::Inteiro(QStringLiteral("Grd_Grade2"));
    c.posCor = tConfig::Inteiro(QStringLiteral("Grd_Cor1"));
    c.tamCor = tConfig::Inteiro(QStringLiteral("Grd_Cor2"));
}

// Index of the launched item. An unknown code is appended, so a lookup can grow the list; -1 comes
// back only when neither lots nor sizes/colours are in use.
int est_IndiceItemLanc(int codigo)
{
    if (!tConfig::EST_LOTE() && !tConfig::Est_GradeCor()) return -1;
    QList<b_ItensLancSeq> &l = itensLancados();
    for (int i = 0; i < l.size(); ++i)
        if (l[i].codigo == codigo) return i;
    l.append(b_ItensLancSeq{codigo, {}, {}});
    return int(l.size()) - 1;
}

// Adds to the product's lot and returns a copy with the running total: 3 and then 2 on the same
// lot return 5. A new entry has just code and quantity, no name or expiry.
b_LoteItem est_LoteItemLanc(int codigo, int lote, Currency quantidade)
{
    b_ItensLancSeq &item = itemDe(lotesLancados(), codigo);
    for (auto &l : item.lotes)
        if (l.codigo == lote) {
            l.quantidade += quantidade;
            return l;
        }
    b_LoteItem novo;
    novo.codigo = lote;
    novo.quantidade = quantidade;
    item.lotes.append(novo);
    return novo;
}

// Takes back what est_LoteItemLanc booked. The entry stays even at zero, and an unknown product or
// lot changes nothing.
void est_BaixaLoteItemLanc(int codigo, int lote, Currency quantidade)
{
    for (auto &i : lotesLancados())
        if (i.codigo == codigo)
            for (auto &l : i.lotes)
                if (l.codigo == lote) l.quantidade -= quantidade;
}

bool est_DadosLote(int lote)
{
    // Cleared first, so an unknown lot returns false without leaving the former lot's data behind.
    loteAtual() = b_LoteItem{};
    if (!tConfig::EST_LOTE() || lote == 0) return true;
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT nome, dtvalid, flagbloqvenda FROM estlote WHERE codigo = :c"));
    q.Param(QStringLiteral("c"), lote);
    q.Open();
    if (q.IsEmpty()) return false;
    b_LoteItem &l = loteAtual();
    l.codigo = lote;
    l.nome = q.Fields(0).AsString().trimmed();
    l.dtValid = q.Fields(1).IsNull() ? QString() : q.Fields(1).AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    l.bloqVenda = q.Fields(2).AsString().trimmed() == QLatin1String("1");
    return true;
}

void SetDialogoGradeCorRefcia(DialogoGradeCorRefcia dialogo) { g_refcia = std::move(dialogo); }

bool est_SolicitaGradeCorRefcia(int codigo, Currency quantidade)
{
    if (!tConfig::Est_GradeCor() || CheckCadEstoque().grade > 0) return true;
    if (!g_refcia) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return false;
    }
    return g_refcia(codigo, quantidade);
}

// With prefix 2, product at 2 (6 digits), size at 8 (2) and colour at 10 (3), product 123, size 4
// and colour 5 give 200012304005 before the check digit. The widths are minimums: a longer number
// is not shortened and pushes the next fields to the right.
QString est_MontaCodBarGradeCor(int codigo, int grade, int cor)
{
    if (!tConfig::Est_GradeCor()) return QString();
    const tEst_CodbarGradeCor &l = codBarGradeCor();
    struct Campo { int pos; int ordem; QString texto; };
    QList<Campo> campos{{l.posCodigo, 0, QStringLiteral("%1").arg(codigo, l.tamCodigo, 10, QLatin1Char('0'))},
                        {l.posGrade, 1, QStringLiteral("%1").arg(grade, l.tamGrade, 10, QLatin1Char('0'))},
                        {l.posCor, 2, QStringLiteral("%1").arg(cor, l.tamCor, 10, QLatin1Char('0'))}};
    // Positions only set the order of the fields here, not their offsets; equal positions keep
    // product, size, colour.
    std::stable_sort(campos.begin(), campos.end(),
                     [](const Campo &a, const Campo &b) { return a.pos != b.pos ? a.pos < b.pos : a.ordem < b.ordem; });
    QString t = l.prefixo.trimmed();
    for (const Campo &c : campos) t += c.texto;
    return CompletaDigitoEan13(t.left(12));
}

void est_LeCodBarGradeCor(const QString &texto)
{
    tEst_CodbarGradeCor &l = codBarGradeCor();
    // Reset before the checks, so a text that is refused leaves codBar empty and the three codes
    // at 0.
    l.codBar.clear();
    l.codigo = l.grade = l.cor = 0;
    if (!tConfig::Est_GradeCor()) return;
    const QString t = texto.trimmed();
    if (t.size() <= 12 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) return;
    if (!l.prefixo.isEmpty() && !t.startsWith(l.prefixo)) return;
    l.codBar = t;
    // Positions count from 1, and 0 means the field is absent. Position 2 with 6 digits in
    // 2000123040059 reads 000123, giving 123.
    const auto campo = [&](int pos, int tam) { return pos > 0 ? t.mid(pos - 1, tam).toInt() : 0; };
    l.codigo = campo(l.posCodigo, l.tamCodigo);
    l.grade = campo(l.posGrade, l.tamGrade);
    l.cor = campo(l.posCor, l.tamCor);
}

namespace {
DialogoLote g_dialogoLote;
DialogoGradeCorComposto g_dialogoGradeCor;
} // namespace

QList<tLinhaLote> est_LotesParaDivisao(int codigo, const QString &flagQt, bool sai, int codLancado)
{
    const bool todas = tConfig::Liga(QStringLiteral("Est_exibeQuantConAuxTotFil"));
    const QString col = flagQt.trimmed().toUpper() == QLatin1String("D") ? QStringLiteral("qtd") : QStringLiteral("qtl");
    TQuery q;
    // The inner join drops lots without a balance row for this product. The sums merge a lot's
    // rows for different sizes and colours, and for different branches when the branch filter is
    // left out.
    q.SetSQL(QStringLiteral("SELECT l.codigo, l.nome, l.dtvalid, l.flagbloqvenda, SUM(COALESCE(q.qtl, 0)) AS qtl, "
                            "SUM(COALESCE(q.qtd, 0)) AS qtd FROM estlote l INNER JOIN estqt q ON q.lote = l.codigo "
                            "AND q.codprod = :c%1 WHERE (l.inativar IS NULL OR l.inativar <> '1') GROUP BY l.codigo, l.nome, "
                            "l.dtvalid, l.flagbloqvenda ORDER BY l.dtvalid, %2 DESC, l.nome, l.codigo")
                 .arg(todas ? QString() : QStringLiteral(" AND q.codfil = :f"), col));
    q.Param(QStringLiteral("c"), codigo);
    if (!todas) q.Param(QStringLiteral("f"), SessaoAtual().codFilial);
    q.Open();
    // These pointers go into the shared lists, so nothing may be appended there while the rows are
    // built.
    const b_ItensLancSeq *jaLancados = nullptr;
    for (const auto &i : lotesLancados())
        if (i.codigo == codigo) jaLancados = &i;
    const b_ItensLancSeq *doItem = nullptr;
    if (codLancado != 0)
        for (const auto &i : itensLancados())
            if (i.codigo == codLancado) doItem = &i;
    QList<tLinhaLote> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        tLinhaLote l;
        l.lote = q.Fields(0).AsInteger();
        const Currency saldo = q.FieldByName(col).AsCurrency();
        // Tests the stored balance, not what earlier items left of it: a lot the document has used
        // up still appears, with estoque 0.
        if (sai && !tConfig::Est_LoteNegativo() && saldo <= Currency(0)) continue;
        if (sai && jaLancados)
            for (const auto &j : jaLancados->lotes)
                if (j.codigo == l.lote) l.confirmado = j.quantidade;
        if (doItem)
            for (const auto &j : doItem->lotes)
                if (j.codigo == l.lote) l.lancado = j.quantidade;
        l.descricao = q.Fields(1).AsString().trimmed();
        l.validade = q.Fields(2).AsDate();
        // A balance of 10 with 4 booked by earlier items offers 6. For entering stock confirmado
        // stays 0.
        l.estoque = saldo - l.confirmado;
        l.mostruario = q.Fields(3).AsString().trimmed() == QLatin1String("1");
        linhas << l;
    }
    return linhas;
}

void est_ConcluiDivisaoLote(int codigo, Currency quantidade, int codLancado, QList<tLinhaLote> &linhas, int atual,
                            const std::function<int(const QString &motivo)> &liberacao, int *linhaRecusada)
{
    if (linhaRecusada) *linhaRecusada = -1;
    // An index past the end counts as no chosen row.
    if (atual >= linhas.size()) atual = -1;
    Currency total;
    for (const auto &l : linhas) total += l.lancado;
    // The rows hold positive quantities, so -5 needs rows adding up to 5. A zero quantity skips
    // the comparison.
    if (!quantidade.isZero() && total != quantidade.abs())
        Aviso(QStringLiteral("Quantidade lançada não confere com o movimentado."));
    if (quantidade < Currency(0)) {
        const bool mostruario = atual >= 0 && linhas[atual].mostruario;
        const QDate validadeEscolhida = atual >= 0 ? linhas[atual].validade : QDate();
        QString motivo;
        // row by row the showroom text comes first and an earlier lot may
        // replace it: the text set last is the one the supervisor reads
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            tLinhaLote &l = linhas[i];
            if (mostruario) motivo = QStringLiteral("Lote de mostruário, bloqueado para venda.");
            if (!tConfig::Est_LoteNegativo() && l.lancado > l.estoque) {
                // The row is reset and reported before the notice, because the notice ends the
                // call and the dialog gets the rows as they stand.
                l.lancado = Currency(0);
                if (linhaRecusada) *linhaRecusada = int(i);
                Aviso(QStringLiteral("Quantidade lançada maior que a disponível."));
            }
            // an earlier lot that this split still leaves with stock
            if (l.validade.isValid() && validadeEscolhida.isValid() && l.validade < validadeEscolhida &&
                l.estoque - l.lancado > Currency(0))
                motivo = QStringLiteral("Há lote com vencimento anterior ao selecionado.");
        }
        if (!motivo.isEmpty()) {
            // Without a release callback the answer counts as a refusal.
            const int supervisor = liberacao ? liberacao(motivo) : 0;
            bool liberado = supervisor > 0;
            if (liberado && mostruario && !ChecaAcesso(QStringLiteral("nDavLiberarLoteMostruario"), false, supervisor)) {
                MsgAlerta(QStringLiteral("Não é possível atender a solicitação - Área Restrita.\nPara ativação entre em contato "
                                         "com o Administrador do Sistema."));
                liberado = false;
            }
            if (!liberado) {
                // A reason arises only from a chosen showroom row or a chosen row's expiry, so
                // atual is a valid index here.
                linhas[atual].lancado = Currency(0);
                Aviso(QStringLiteral("Operação não confirmada."));
            }
        }
    }
    auto texto = [](const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    QList<b_LoteItem> doItem;
    for (const auto &l : linhas) {
        if (l.lancado <= Currency(0)) continue;
        // Reached once the checks have passed, so a refused split books nothing. Booking adds up:
        // closing a split again adds to the earlier quantities, which est_BaixaLoteItemLanc can
        // take back.
        est_LoteItemLanc(codigo, l.lote, l.lancado);
        b_LoteItem b;
        b.codigo = l.lote;
        b.nome = l.descricao;
        b.dtValid = texto(l.validade);
        b.quantidade = l.lancado;
        b.bloqVenda = l.mostruario;
        doItem << b;
    }
    b_LoteItem &a = loteAtual();
    a = b_LoteItem{};
    if (atual >= 0) {
        const tLinhaLote &l = linhas[atual];
        a.codigo = l.lote;
        a.nome = l.descricao;
        a.dtValid = texto(l.validade);
        a.saldo = l.estoque;
        a.bloqVenda = l.mostruario;
    }
    if (codLancado != 0) {
        const int i = est_IndiceItemLanc(codLancado);
        // Replaces the item's former split, unlike the per-product booking above, which
        // accumulates.
        if (i >= 0) itensLancados()[i].lotes = doItem;
    }
}

void SetDialogoLote(DialogoLote dialogo) { g_dialogoLote = std::move(dialogo); }
void SetDialogoGradeCorComposto(DialogoGradeCorComposto dialogo) { g_dialogoGradeCor = std::move(dialogo); }

bool est_SolicitaLote(int codigo, const QString &flagQt, int codLancado, Currency quantidade)
{
    const QString flag = flagQt.trimmed().toUpper();
    if (flag != QLatin1String("L") && flag != QLatin1String("D"))
        MsgAlertaAborta(QStringLiteral("Parâmetro inválido em \"FlagQt\" em est_SolicitaLote: '%1'.").arg(flagQt.trimmed()));
    // Read before the reset below, which would otherwise lose the lot handed to the dialog as
    // preselected.
    const int preSelecionado = loteAtual().codigo;
    loteAtual() = b_LoteItem{};
    if (!CheckCadEstoque().controlaLote) return true;
    if (!g_dialogoLote) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return false;
    }
    return g_dialogoLote(codigo, quantidade, flag, preSelecionado, codLancado);
}

bool est_SolicitaGradeCorComposto(int codigo, Currency quantidade)
{
    // Cleared even when nothing is asked, so the former item's sizes and colours do not carry
    // over.
    gradesCorLancadas().clear();
    if (!tConfig::Est_GradeCor() || CheckCadEstoque().grade > 0) return true;
    if (!g_dialogoGradeCor) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return false;
    }
    return g_dialogoGradeCor(codigo, quantidade);
}
