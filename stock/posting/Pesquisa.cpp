/*
 * Turns what the user typed into the current item. est_PesquisaItem splits the text with
 * est_LeTextoPesquisa, hands the rest to the installed dialog, and copies the row the dialog
 * leaves in the shared query tQry1 into CheckCadEstoque(). It then corrects price, name and unit
 * for the sale plan and the packaging. Requests for the next look-up travel in EstadoDaPesquisa(),
 * so they must be set before the call and are used up by it. The remaining functions are checks
 * and small reads that the screens call on their own.
 */
#include "stock/posting/Pesquisa.h"

#include "stock/posting/Lotes.h"
#include "stock/posting/RotinasEstoque.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QFileInfo>

namespace {

// These hooks start empty and are filled by the setters below. Calling an empty std::function
// throws, so each use tests the hook first.
FabricaDialogoPesquisa g_fabrica;
EscolhaEmbalagem g_escolhaEmbalagem;
std::function<QString()> g_tipoDocumento;

// Clears the one-shot requests whatever way the look-up ends.
struct FimDaPesquisa
{
    // Being a destructor, it also runs when Abort or a refusal leaves est_PesquisaItem by
    // exception. Otherwise one screen's restriction would leak into the next screen's look-up.
    ~FimDaPesquisa()
    {
        EstadoDaPesquisa().pesquisaCodigoExato = false;
        EstadoDaPesquisa().filtroAuxiliar = tFiltroAuxiliarPesquisa{};
    }
};

// This reader and the two below accept a column the dialog's query doesn't have and give an empty
// text or zero. The columns vary with the configuration, so a missing one is no error here.
QString texto(const TDataSet &q, const char *campo)
{
    const TField *f = q.FindField(QLatin1String(campo));
    return f ? f->AsString().trimmed() : QString();
}
Currency moeda(const TDataSet &q, const char *campo)
{
    const TField *f = q.FindField(QLatin1String(campo));
    return f ? f->AsCurrency() : Currency(0);
}
int inteiro(const TDataSet &q, const char *campo)
{
    const TField *f = q.FindField(QLatin1String(campo));
    return f ? f->AsInteger() : 0;
}

// Tells whether quantities must respect the product's multiple. Est_FatorMultiplo turns the
// control on; in execution modes 2 and 3, Est_NoFatorMultiploVnd turns it off again.
bool controleMultiplo()
{
    if (!tConfig::Liga(QStringLiteral("Est_FatorMultiplo"))) return false;
    const int modo = SessaoAtual().modoExecucao;
    return !((modo == 2 || modo == 3) && tConfig::Liga(QStringLiteral("Est_NoFatorMultiploVnd")));
}

// Whole values lose their decimals, so 6 shows as "6", while 2.5 goes through the three-decimal
// format.
QString numeroSimples(Currency v)
{
    return v.rounded(0) == v ? QString::number(v.toInt()) : CurrToStr2(3, v);
}

} // namespace

void SetFabricaDialogoPesquisa(FabricaDialogoPesquisa fabrica) { g_fabrica = std::move(fabrica); }
void SetTipoDocumentoVenda(std::function<QString()> tipo) { g_tipoDocumento = std::move(tipo); }
void SetEscolhaEmbalagem(EscolhaEmbalagem escolha) { g_escolhaEmbalagem = std::move(escolha); }
bool DialogoPesquisaInstalado() { return bool(g_fabrica); }
bool EscolhaEmbalagemInstalada() { return bool(g_escolhaEmbalagem); }

// One instance for the whole program, handed out by reference: what a screen writes here is what
// the next est_PesquisaItem reads.
EstadoPesquisa &EstadoDaPesquisa()
{
    static EstadoPesquisa e;
    return e;
}

tEst_FiltroPesquisa &est_FiltroPesquisa()
{
    static tEst_FiltroPesquisa f;
    return f;
}

void est_LimpaFiltroPesquisa()
{
    tEst_FiltroPesquisa &f = est_FiltroPesquisa();
    f.Ativo = false;
    f.SaldoPositivo = false;
    f.Tipo.clear();
    f.Codigo = 0;
    f.Fabricante = 0;
}

void est_DefineFiltroAuxiliarPesquisa(const tFiltroAuxiliarPesquisa &f) { EstadoDaPesquisa().filtroAuxiliar = f; }

// Example with prefixes accepted: "3*D150" gives quantity 3, desconto set and the text "150".
// Without an asterisk the quantity stays at its default of 1, while "*150", with nothing before
// the asterisk, gives 0.
TextoPesquisa est_LeTextoPesquisa(const QString &entrada, bool aceitaPrefixo)
{
    TextoPesquisa r;
    r.texto = entrada.trimmed();
    const int asterisco = int(r.texto.indexOf(QLatin1Char('*')));
    if (asterisco >= 0) {
        const QString q = r.texto.left(asterisco).trimmed();
        bool ok = true;
        r.quantidade = q.isEmpty() ? Currency(0) : StrToCurr2(q, &ok);
        if (!ok) MsgAlertaAborta(QStringLiteral("'%1' não é um valor válido.").arg(q));
        r.texto = r.texto.mid(asterisco + 1).trimmed();
    }
    // The prefix counts only when everything after it is digits, so a name fragment such as "DADO"
    // is searched whole. The size test keeps a lone "D" or "A" as text, since all_of is true for
    // an empty remainder.
    if (aceitaPrefixo && r.texto.size() > 1) {
        const QChar p = r.texto.at(0).toUpper();
        const QString resto = r.texto.mid(1);
        const bool digitos = std::all_of(resto.begin(), resto.end(), [](QChar c) { return c.isDigit(); });
        if ((p == u'D' || p == u'A') && digitos) {
            r.desconto = p == u'D';
            r.acrescimo = p == u'A';
            r.texto = resto;
        }
    }
    return r;
}

bool est_PesquisaItem(const QString &textoDigitado, bool mostrarSelecionar, bool embalagemPorCodBarras)
{
    // Declared before anything that can abort, so that its cleanup covers every way out.
    FimDaPesquisa fim;
    EstadoPesquisa &estado = EstadoDaPesquisa();
    const QString tipoDoc = g_tipoDocumento ? g_tipoDocumento().trimmed().toUpper() : QString();
    // Packaging is offered on explicit request or, when it is configured per item, for document
    // kinds PE and OP and while the internal movement entry is open.
    const bool embalagem = estado.solicitaEmbalagem ||
                           (tConfig::EstEmbalagemPorItem() &&
                            (tipoDoc == QLatin1String("PE") || tipoDoc == QLatin1String("OP") || estado.movInternaAberta));
    // Consumed before the first possible abort, so a cancelled look-up doesn't leave the request
    // for the next one.
    estado.solicitaEmbalagem = false;

    const QString t = textoDigitado.trimmed();
    // This comes before the reset below, so typing "0" leaves the previous current item as it was.
    if (t == QLatin1String("0")) Abort();

    b_CheckCadEstoque &item = CheckCadEstoque();
    // Fields filled only under some setting or column would otherwise keep the previous product's
    // values.
    item = b_CheckCadEstoque{};
    gradesCorLancadas().clear();
    estado.descMaxItemVenda = Currency(0);

    const TextoPesquisa lido = est_LeTextoPesquisa(t, SessaoAtual().inicio.limiteDescontoPdv);
    item.quantidade = lido.quantidade;

    if (!g_fabrica) {
        MsgAlerta(QStringLiteral("Função indisponível neste momento."));
        return false;
    }
    TQuery &q = Dados().tQry1;
    q.Close();
    {
        std::unique_ptr<IDialogoPesquisa> dialogo = g_fabrica();
        // The restriction and the text must be in place before Pesquisar runs the search.
        dialogo->SetFiltroAuxiliar(estado.filtroAuxiliar);
        // With nothing typed, the last search is repeated as a starting point, and the condition
        // below then shows the dialog whatever it finds.
        dialogo->SetTextoPesquisa(lido.texto.isEmpty() ? estado.ultimaPesquisaTexto : lido.texto);
        if (!dialogo->TextoPesquisa().isEmpty()) dialogo->Pesquisar();
        dialogo->SetSelecionarVisivel(mostrarSelecionar);
        // The dialog stays hidden only when a typed text finds exactly one row; none or several
        // need the user's choice.
        if (lido.texto.isEmpty() || !q.Active() || q.RecordCount() != 1) dialogo->Executa();
    }
    // A closed query means the user left without choosing. The item is blanked again because it
    // already carries the typed quantity.
    if (!q.Active() || q.IsEmpty()) {
        item = b_CheckCadEstoque{};
        return false;
    }

    const ValoresIniciais &ini = SessaoAtual().inicio;
    item.codigo = inteiro(q, "CODIGO");
    item.nome = texto(q, "NOME");
    item.un = texto(q, "UN");
    item.embLink = texto(q, "EMBLINK");
    item.promocao = texto(q, "FLAGPROMOCAO") == QLatin1String("1");
    if (const TField *f = q.FindField(QStringLiteral("PROMOCDT2"))) item.promocaoAte = f->AsDateTime();
    // A product on promotion takes no further discount: both discount flags are forced off, and
    // with descItem off the "D" prefix has no effect below.
    item.descItem = texto(q, "DESCITEM") == QLatin1String("1") && !item.promocao;
    item.descPlano = texto(q, "DESCPLANO") == QLatin1String("1") && !item.promocao;
    item.balanca = texto(q, "BALANCA") == QLatin1String("1");
    item.pesoB = moeda(q, "PESOB");
    item.pesoL = moeda(q, "PESOL");
    item.fatorC = moeda(q, "FATORC");
    if (q.FindField(QStringLiteral("EAN"))) item.ean = texto(q, "EAN");
    if (tConfig::EstEmbalagemPorItem() && q.FindField(QStringLiteral("FATOREAN"))) {
        const Currency f = moeda(q, "FATOREAN");
        // A barcode factor that is absent, zero or negative becomes 1, which leaves quantities
        // unchanged when multiplied.
        item.fatorEan = f > Currency(0) ? f : Currency(1);
    }
    if (item.descItem && ini.estDescMaxItemSubgrupo && ini.pdvDescMaxItem > Currency(0)) {
        item.descMaxItem = moeda(q, "DESCMAXITEM");
        // The shared state holds the limit as a negative number, whatever its sign in the
        // register: a limit of 8 is stored there as -8, while item.descMaxItem keeps the value as
        // read.
        estado.descMaxItemVenda = item.descMaxItem > Currency(0) ? -item.descMaxItem : item.descMaxItem;
    }
    item.qtl = moeda(q, "QTL");
    item.qtd = moeda(q, "QTD");
    item.desconto = lido.desconto && item.descItem;
    item.acrescimo = lido.acrescimo;
    item.custo = moeda(q, "CUSTO");
    item.custoAnt = moeda(q, "CUSTOANT");
    item.quantM = moeda(q, "QUANTM");
    item.aliqIcm = moeda(q, "ALIQICM");
    item.icmsSai = texto(q, "ICMS_SAI");
    item.tipo = texto(q, "TIPO");
    item.controlaLote = tConfig::EST_LOTE() && texto(q, "LOTE") == QLatin1String("1");
    item.localNome = texto(q, "LOCALNOME");
    if (tConfig::SELINK()) item.selink = inteiro(q, "SELINK");
    if (controleMultiplo()) item.multiplo = moeda(q, "MULTIPLO");
    if (tConfig::Est_Indexador()) {
        item.indexador = inteiro(q, "INDEXADOR");
        if (item.indexador > 0) {
            TQuery ix;
            ix.SetSQL(QStringLiteral("SELECT nome, valor FROM indexador WHERE codigo = :c"));
            ix.Param(QStringLiteral("c"), item.indexador);
            ix.Open();
            if (!ix.IsEmpty()) {
                item.indexadorNome = ix.Fields(0).AsString().trimmed();
                item.indexadorValor = ix.Fields(1).AsCurrency();
            }
        }
    }
    item.venda = moeda(q, "VENDA");
    item.vendaPadrao = moeda(q, "VENDAPADRAO");
    // Percentage the plan adds to packaging prices. It stays zero unless both per-item packaging
    // and price tables are in use.
    const Currency acrescimoPlanoEmb =
        tConfig::EstEmbalagemPorItem() && tConfig::AtTabPreco() ? moeda(q, "DESCACRESPLANEMB") : Currency(0);
    item.codAux1 = texto(q, "CODAUX1");
    item.codAux2 = texto(q, "CODAUX2");
    item.codAux3 = texto(q, "CODAUX3");
    if (q.FindField(QStringLiteral("GRADE"))) {
        item.grade = inteiro(q, "GRADE");
        // A product without grade shows "--", as does an empty colour below, so the screens always
        // have something to display.
        item.descGrade = item.grade > 0 ? q.FieldByName(QStringLiteral("DESCGRADE")).DisplayText().trimmed() : QStringLiteral("--");
        item.cor = inteiro(q, "COR");
        const QString c = q.FindField(QStringLiteral("DESCCOR")) ? q.FieldByName(QStringLiteral("DESCCOR")).DisplayText().trimmed()
                                                                 : QString();
        item.descCor = c.isEmpty() ? QStringLiteral("--") : c;
    }
    if (tConfig::AtTabPreco() && estado.planoVendaAtual > 0) {
        // The plan's price comes in a column named with the plan number and a dot. The dot
        // matters: without it plan 1 would also match a column of plan 12. Only venda is replaced;
        // vendaPadrao keeps the standard price, and with no such column venda stays as read.
        const QString prefixo = QString::number(estado.planoVendaAtual) + QLatin1Char('.');
        for (int i = 0; i < q.FieldCount(); ++i)
            if (q.Fields(i).FieldName().startsWith(prefixo)) {
                item.venda = q.Fields(i).AsCurrency();
                break;
            }
    }
    // Zero counts as 3. Codings 2 and 3 show the barcode when there is one; in other cases the
    // product code is shown.
    const int exibe = ini.ecfCodificacaoItem == 0 ? 3 : ini.ecfCodificacaoItem;
    item.codigoExibido = (exibe == 2 || exibe == 3) && !item.ean.isEmpty() ? item.ean : QString::number(item.codigo);

    // A quantity such as 1.5 is refused for a unit sold whole. The result is still true, so
    // callers must test item.codigo, which is 0 here, before using the item.
    if (est_CasasDecimaisQt(item.un) == 0 && item.quantidade.rounded(0) != item.quantidade) {
        item.codigo = 0;
        q.Close();
        MsgAlerta(QStringLiteral("Item de unidade inteiro.\nNão é possível operar com quantidade fracionada."));
        return true;
    }

    if (embalagem && item.tipo == QLatin1String("04")) {
        tEmbalagemEscolhida e;
        if (g_escolhaEmbalagem && g_escolhaEmbalagem(item.embLink, false, acrescimoPlanoEmb, e)) {
            item.codEmbalagem = e.codigo;
            item.nome = item.nome + QStringLiteral(" - ") + e.nome;
            // Here the chooser's price is an amount added to the multiplied unit price: 10.00 with
            // factor 2 and preco 0.50 gives 20.50. If nothing is chosen, the item goes on
            // unpackaged.
            item.venda = item.venda * e.fator + e.preco;
            item.vendaPadrao = item.vendaPadrao * e.fator + e.preco;
        }
    } else if (embalagem && item.tipo == QLatin1String("00") && embalagemPorCodBarras) {
        TQuery emb;
        // Lists the product's active barcodes that have a unit and a positive factor. The branch's
        // own price and percentage difference come first, then the general ones. The filter on the
        // factor also protects the division by fator further down.
        emb.SetSQL(QStringLiteral("SELECT ean.codigo, ean.ean AS codprod, e.nome || ' ' || COALESCE(ean.obs, '') AS nome, "
                                  "ean.fator AS quant, COALESCE(emb.venda, e.venda) * (1 + %2) AS venda, "
                                  "ean.un AS unemb, ean.inativo AS inativo FROM estcod ean "
                                  "LEFT JOIN estcodemb emb ON emb.ean = ean.ean AND emb.codfil = :f INNER JOIN %1 e ON "
                                  "e.codigo = ean.codigo WHERE ean.codigo = :c AND ean.fator > 0 AND ean.un IS NOT NULL AND "
                                  "(ean.inativo IS NULL OR ean.inativo <> '1') ORDER BY ean.ean")
                       .arg(SQL_TabelaEstoque(),
                            Dialeto::divide(QStringLiteral("COALESCE(emb.difvenda, ean.difvenda, 0)"), QStringLiteral("100"))));
        emb.Param(QStringLiteral("f"), SessaoAtual().codFilial).Param(QStringLiteral("c"), item.codigo);
        if (tConfig::CompraCustoPorFilial()) emb.Param(QStringLiteral("codfil"), SessaoAtual().codFilial);
        emb.Open();
        bool achou = false;
        if (!emb.IsEmpty()) {
            // the inactive barcodes are asked for separately: they are left out of the list
            TQuery inativo;
            inativo.SetSQL(QStringLiteral("SELECT inativo FROM estcod WHERE codigo = :c AND ean = :e"));
            inativo.Param(QStringLiteral("c"), item.codigo).Param(QStringLiteral("e"), lido.texto);
            inativo.Open();
            if (!inativo.IsEmpty() && inativo.Fields(0).AsString().trimmed() == QLatin1String("1")) {
                // The warning doesn't end the look-up: achou stays false, so the packaging chooser
                // still opens afterwards.
                MsgAlerta(QStringLiteral("Código de barras inativo."));
            } else if (emb.Locate(QStringLiteral("CODPROD"), lido.texto)) {
                const Currency fator = emb.FieldByName(QStringLiteral("QUANT")).AsCurrency();
                const Currency preco = emb.FieldByName(QStringLiteral("VENDA")).AsCurrency();
                // The plan's surcharge is spread over the units and rounded per unit before the
                // total is made. With a standard price of 120.00, 5 percent and factor 12, each
                // unit gets 0.50; at a unit price of 10.00 the package costs 12 x 10.50 = 126.00.
                const Currency acresUnit = ArredondaValor(2, acrescimoPlanoEmb * item.vendaPadrao / Currency(100) / fator);
                item.nome = emb.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
                item.venda = fator * (preco + acresUnit);
                item.vendaPadrao = preco * fator;
                const QString un = emb.FieldByName(QStringLiteral("UNEMB")).AsString().trimmed();
                if (!un.isEmpty()) item.un = un;
                item.ean = lido.texto;
                achou = true;
            }
            if (!achou) {
                tEmbalagemEscolhida e;
                if (g_escolhaEmbalagem && g_escolhaEmbalagem(QString::number(item.codigo), true, acrescimoPlanoEmb, e)) {
                    item.codEmbalagem = e.codigo;
                    item.nome = e.nome;
                    // In this mode the chooser's price is per unit, unlike the packaging-link case
                    // above, so the package price is factor times price: 12 at 1.25 gives 15.00.
                    item.venda = (e.fator * e.preco).rounded(2);
                    item.vendaPadrao = item.venda;
                    item.un = e.un;
                    item.ean = e.ean;
                    item.fatorEan = e.fator;
                }
            }
        }
    }
    // Callers get the product from the current item; the shared query is free for other use from
    // here on.
    q.Close();
    return true;
}

// With neither barcode nor code it returns false at once, without a message and without running
// the procedure. On success the result set stays open in the shared component, so the caller must
// read it before another procedure uses that component.
bool est_PegaProduto(const QString &codbarArg, int codigo, bool mostrarMensagem)
{
    GaranteRotinasEstoque();
    const QString codbar = codbarArg.trimmed().toUpper();
    if (codbar.isEmpty() && codigo == 0) return false;
    tStoredProc &sp = Dados().StoredProc();
    sp.SetProcedureName(QStringLiteral("usp_PegaProduto"));
    sp.SetParams({codigo, codbar, SessaoAtual().codFilial});
    sp.Open();
    if (!sp.DataSet().IsEmpty()) return true;
    if (mostrarMensagem) MsgAlerta(QStringLiteral("Não há mercadoria registrada com o código '%1'.").arg(codbar));
    return false;
}

// Cancelling the question gives 0 silently, whereas confirming it blank gives a message. The code
// is read from the row that est_PegaProduto has just left open.
int est_LocalizaCodBarras(const QString &codbar)
{
    QString c = codbar.trimmed();
    if (c.isEmpty()) {
        if (!InputQuery(QStringLiteral("Localizar"), QStringLiteral("Informe o Cód.Barras:"), c)) return 0;
        c = c.trimmed();
        if (c.isEmpty()) {
            MsgAlerta(QStringLiteral("Código de Barras não informado ou inválido."));
            return 0;
        }
    }
    if (!est_PegaProduto(c, 0, true)) return 0;
    TDataSet &ds = Dados().StoredProc().DataSet();
    ds.First();
    return ds.FieldByName(QStringLiteral("CODIGO")).AsInteger();
}

bool est_ChecaMultiplo(bool mostrarMensagem, Currency quantidade, Currency multiplo)
{
    // A product without a multiple accepts any quantity.
    if (!controleMultiplo() || multiplo.isZero()) return true;
    const Currency razao = quantidade / multiplo;
    // The quotient may have been rounded, so multiplying it back proves that the division was
    // exact. With multiple 2.5, a quantity of 15 passes (6 times) and 12 fails (4.8).
    if (razao.rounded(0) == razao && razao * multiplo == quantidade) return true;
    if (!mostrarMensagem) return false;
    QString m = QStringLiteral("O item só poderá ser movimentado pela quantidade múltipla estabelecida no cadastro.\n"
                               "Exemplos:\n\n");
    for (int n = 1; n <= 10; ++n) {
        m += QStringLiteral("    %1  x  %2  =  Qtd.:  %3\n").arg(n).arg(numeroSimples(multiplo), numeroSimples(multiplo * Currency(n)));
        if (n == 4 || n == 8) m += QStringLiteral("    --\n");
    }
    // False comes back only when no message was asked for; with a message the refusal aborts the
    // caller's operation.
    MsgAlertaAborta(m);
}

bool est_ChecaItemInativo(const QString &situacao)
{
    // Any text beginning with "A" in either case passes; an empty situation is refused like an
    // inactive one.
    if (situacao.trimmed().toUpper().startsWith(QLatin1Char('A'))) return true;
    MsgAlertaAborta(QStringLiteral("Item INATIVO:  Não é possível seguir com a movimentação.\nA ativação pode ser realizada "
                                   "no cadastro (ficha do item), no campo \"Situação\"."));
}

// The test looks for "UN" anywhere in the unit, so "un" and "UND" give 0 while "KG" gives 3.
int est_CasasDecimaisQt(const QString &un) { return un.trimmed().toUpper().contains(QLatin1String("UN")) ? 0 : 3; }

QString est_ObsCodBarras(const QString &ean)
{
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT obs FROM estcod WHERE ean = :e"));
    q.Param(QStringLiteral("e"), ean.trimmed());
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

QString est_ArquivoImagemItem(int codigo)
{
    // No separator is added here, so PastaImagens has to end with one.
    const QString base = tConfig::PastaImagens() + QStringLiteral("ITEM_%1.").arg(codigo);
    // The order decides when several images exist: the jpg wins over the jpeg, and both over the
    // ico.
    for (const char *ext : {"jpg", "jpeg", "ico"}) {
        const QString c = base + QLatin1String(ext);
        if (QFileInfo::exists(c)) return c;
    }
    return QString();
}
