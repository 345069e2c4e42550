#include "stock/posting/Lotes.h"

#include "stock/posting/ItemCorrente.h"

#include "frame/config/Config.h"
#include "frame/core/Documentos.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"

#include <algorithm>

namespace {

DialogoGradeCorRefcia g_refcia;
bool g_layoutLido = false;

b_ItensLancSeq &itemDe(QList<b_ItensLancSeq> &lista, int codigo)
{
    for (auto &i : lista)
        if (i.codigo == codigo) return i;
    lista.append(b_ItensLancSeq{codigo, {}, {}});
    return lista.last();
}

} // namespace

QList<b_ItensLancSeq> &itensLancados()
{
    static QList<b_ItensLancSeq> l;
    return l;
}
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

void est_LimpaItensLancados()
{
    itensLancados().clear();
    lotesLancados().clear();
}

void est_CarregaLayoutGradeCor()
{
    g_layoutLido = true;
    tEst_CodbarGradeCor &c = codBarGradeCor();
    c = tEst_CodbarGradeCor{};
    if (!tConfig::Est_GradeCor()) return;
    c.prefixo = tConfig::Valor(QStringLiteral("Grd_CodInicial")).trimmed();
    c.posCodigo = tConfig::Inteiro(QStringLiteral("Grd_Item1"));
    c.tamCodigo = tConfig::Inteiro(QStringLiteral("Grd_Item2"));
    c.posGrade = tConfig::Inteiro(QStringLiteral("Grd_Grade1"));
    c.tamGrade = tConfig::Inteiro(QStringLiteral("Grd_Grade2"));
    c.posCor = tConfig::Inteiro(QStringLiteral("Grd_Cor1"));
    c.tamCor = tConfig::Inteiro(QStringLiteral("Grd_Cor2"));
}

int est_IndiceItemLanc(int codigo)
{
    if (!tConfig::EST_LOTE() && !tConfig::Est_GradeCor()) return -1;
    QList<b_ItensLancSeq> &l = itensLancados();
    for (int i = 0; i < l.size(); ++i)
        if (l[i].codigo == codigo) return i;
    l.append(b_ItensLancSeq{codigo, {}, {}});
    return int(l.size()) - 1;
}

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

void est_BaixaLoteItemLanc(int codigo, int lote, Currency quantidade)
{
    for (auto &i : lotesLancados())
        if (i.codigo == codigo)
            for (auto &l : i.lotes)
                if (l.codigo == lote) l.quantidade -= quantidade;
}

bool est_DadosLote(int lote)
{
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

QString est_MontaCodBarGradeCor(int codigo, int grade, int cor)
{
    if (!tConfig::Est_GradeCor()) return QString();
    const tEst_CodbarGradeCor &l = codBarGradeCor();
    struct Campo { int pos; int ordem; QString texto; };
    QList<Campo> campos{{l.posCodigo, 0, QStringLiteral("%1").arg(codigo, l.tamCodigo, 10, QLatin1Char('0'))},
                        {l.posGrade, 1, QStringLiteral("%1").arg(grade, l.tamGrade, 10, QLatin1Char('0'))},
                        {l.posCor, 2, QStringLiteral("%1").arg(cor, l.tamCor, 10, QLatin1Char('0'))}};
    std::stable_sort(campos.begin(), campos.end(),
                     [](const Campo &a, const Campo &b) { return a.pos != b.pos ? a.pos < b.pos : a.ordem < b.ordem; });
    QString t = l.prefixo.trimmed();
    for (const Campo &c : campos) t += c.texto;
    return CompletaDigitoEan13(t.left(12));
}

void est_LeCodBarGradeCor(const QString &texto)
{
    tEst_CodbarGradeCor &l = codBarGradeCor();
    l.codBar.clear();
    l.codigo = l.grade = l.cor = 0;
    if (!tConfig::Est_GradeCor()) return;
    const QString t = texto.trimmed();
    if (t.size() <= 12 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) return;
    if (!l.prefixo.isEmpty() && !t.startsWith(l.prefixo)) return;
    l.codBar = t;
    const auto campo = [&](int pos, int tam) { return pos > 0 ? t.mid(pos - 1, tam).toInt() : 0; };
    l.codigo = campo(l.posCodigo, l.tamCodigo);
    l.grade = campo(l.posGrade, l.tamGrade);
    l.cor = campo(l.posCor, l.tamCor);
}
