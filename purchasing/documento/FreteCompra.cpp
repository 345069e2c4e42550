/*
 * Reads a purchase with the freight document linked to it, and stores that document as one
 * `fc_rege` header with one `fc_regei` tax line. Both directions go through the same
 * `tNotaFreteCompra`: loading fills it, saving corrects it and writes the record's code back into
 * `vinculada`. `compra.fc_regfrete` is the link between the two sides. Saving makes its checks
 * before the transaction opens, and the code after each `Aviso` counts on that call not returning.
 */
#include "purchasing/documento/FreteCompra.h"

#include "purchasing/documento/ConsultaCompras.h"
#include "purchasing/documento/Recebimento.h"

#include "fiscal/escrituracao/Escrituracao.h"
#include "fiscal/nfe/Tributos.h"

#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

// The issuer's freight wins when both are filled: `freteN` 10 and `freteC` 5 give 1. Zero or
// negative amounts count as no freight.
int tCompraFrete::indicador() const
{
    if (freteN > Currency()) return 1;
    if (freteC > Currency()) return 2;
    return 0;
}

tCompraFrete CarregaCompraFrete(int compra, tNotaFreteCompra &nota)
{
    tCompraFrete c;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT c.refcia, c.emissao, c.dtentrada, c.valortot, c.freten, c.fretec, c.fc_regfrete, f.nome "
                                "FROM compra c LEFT JOIN cliente f ON f.codigo = c.fornec WHERE c.codigo = :c"),
                 {{QStringLiteral("c"), compra}}, &q);
    if (q.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));
    // Takes up to nine characters from the fourth on, so "ABC000123456" gives "000123456"; a
    // reference of three characters or fewer gives an empty number.
    c.numero = q.Fields(0).AsString().trimmed().mid(3, 9);
    c.emissao = q.Fields(1).AsDateTime().date();
    c.dtEntrada = q.Fields(2).AsDateTime().date();
    c.valorTot = q.Fields(3).AsCurrency();
    c.freteN = q.Fields(4).AsCurrency();
    c.freteC = q.Fields(5).AsCurrency();
    c.fornecedor = q.Fields(7).AsString().trimmed();
    nota = tNotaFreteCompra();
    nota.compra = compra;
    // Only a proposal for a new document; the stored `vcontabil` replaces it when a linked record
    // is found.
    nota.total = c.freteN + c.freteC;
    // Read before `q` is used again, because the next query replaces the purchase's row.
    const int vinculada = q.Fields(6).AsInteger();
    if (vinculada > 0) {
        SQL_Consulta(QStringLiteral("SELECT r.resp, r.numero, r.serie, r.vcontabil, r.especie, r.chv_ref, i.basecalc, i.aliq FROM "
                                    "fc_rege r LEFT JOIN fc_regei i ON i.codigo = r.codigo WHERE r.codigo = :c"),
                     {{QStringLiteral("c"), vinculada}}, &q);
        // A link whose record no longer exists leaves `vinculada` at 0, so the next save takes a
        // new code. A record without a tax line still loads, thanks to the LEFT JOIN.
        if (!q.IsEmpty()) {
            nota.vinculada = vinculada;
            nota.transportadora = q.Fields(0).AsInteger();
            nota.numero = q.Fields(1).AsString().toLongLong();
            nota.serie = q.Fields(2).AsString().trimmed();
            nota.total = q.Fields(3).AsCurrency();
            nota.modelo = q.Fields(4).AsString().trimmed();
            nota.chave = q.Fields(5).AsString().trimmed();
            nota.base = q.Fields(6).AsCurrency();
            nota.aliq = q.Fields(7).AsCurrency();
        }
    }
    return c;
}

// Base 400.00 at 12 gives 48.0000; the save rounds this to cents.
Currency ValorIcmsFrete(const tNotaFreteCompra &nota) { return (nota.base * nota.aliq / Currency(100)).rounded(4); }

QString SerieDaChaveCte(const QString &chave)
{
    const QString k = soNumero(chave);
    return k.size() == 44 ? k.mid(22, 3) : QString();
}

// Changes `n` as it goes: the key is reduced to its digits or cleared, the series may be set, and
// `vinculada` gets the code at the end. A refusal halfway leaves the earlier changes in `n`.
int SalvarFreteCompra(tNotaFreteCompra &n)
{
    if (n.transportadora <= 0) Aviso(QStringLiteral("Favor informar o campo \"Transportadora\"."));
    if (n.numero <= 0) Aviso(QStringLiteral("Favor informar o campo \"Número\"."));
    if (n.total.isZero()) Aviso(QStringLiteral("Favor informar o campo \"Total\"."));
    const QString modelo = n.modelo.trimmed().toUpper();
    if (modelo == QLatin1String("57")) {
        if (n.chave.trimmed().isEmpty()) Aviso(QStringLiteral("Favor informar o campo \"Chave NF-e\"."));
        n.chave = soNumero(n.chave);
        if (n.chave.size() != 44) Aviso(QStringLiteral("A Chave da NF-e é composta por 44 dígitos numérico."));
    } else {
        // Keeps a key typed before the model was changed from being stored with a paper document.
        n.chave.clear();
    }
    // Also keeps `outros`, written below as total less base, from going negative.
    if (n.total < n.base) Aviso(QStringLiteral("Base de Cálculo não pode ser maior que Valor Total."));
    const Currency icms = ValorIcmsFrete(n);
    // Base and rate go together: 400 with rate 0 is refused, while both at zero pass as a document
    // without ICMS.
    if (n.base + n.aliq > Currency() && (n.base.isZero() || n.aliq.isZero()))
        Aviso(QStringLiteral("Base de Cálculo ICMS ou Alíquota de ICMS não informado ou inválido."));

    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT c.inscestrg, c.cpfcgc, d.uf FROM cliente c LEFT JOIN cidades d ON d.codigo = c.municipio "
                                "WHERE c.codigo = :c AND c.tpcad = 'T'"),
                 {{QStringLiteral("c"), n.transportadora}}, &q);
    const QString ie = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    const QString uf = q.IsEmpty() ? QString() : q.Fields(2).AsString().trimmed().toUpper();
    // A code that is not a carrier (`tpcad` 'T') finds no row and ends in this same message.
    // "ISENTO" is accepted in upper or lower case without the check against the state.
    if (q.IsEmpty() || ie.isEmpty() || (ie.toUpper() != QLatin1String("ISENTO") && !fisco_InscEstadualValida(ie, uf)))
        Aviso(QStringLiteral("Inscrição Estadual do Transportador inválido ou não informado.\nVerifique o cadastro."));
    if (soNumero(q.Fields(1).AsString()).isEmpty())
        Aviso(QStringLiteral("Transportador com CPF/CNPJ não informado.\nVerifique o cadastro."));

    // Set before the duplicate search, so that "U" is the series compared and stored; model 57
    // keeps the series it came with.
    if (modelo == QLatin1String("08") || modelo == QLatin1String("8B")) n.serie = QStringLiteral("U");
    else if (modelo != QLatin1String("57")) Aviso(QStringLiteral("Modelo de Nota Fiscal de Transporte não aplicado."));
    // 1353 is the transport service taken within the state, 2353 the one from another state; the
    // carrier's state is compared with the session's.
    const int cfop = uf == SessaoAtual().inicio.estado.trimmed().toUpper() ? 1353 : 2353;

    const ParametrosSql chave{{QStringLiteral("n"), n.numero}, {QStringLiteral("e"), modelo},
                              {QStringLiteral("s"), n.serie.trimmed()}, {QStringLiteral("r"), n.transportadora},
                              {QStringLiteral("c"), n.vinculada}};
    // The document's own code is left out, otherwise saving a linked document again would find
    // itself.
    const QString duplicado = QStringLiteral("SELECT numero FROM fc_rege WHERE posicao = 'F' AND numero = :n AND especie = :e AND "
                                             "TRIM(serie) = :s AND resp = :r AND codigo <> :c");
    if (SQL_Consulta(duplicado, chave, &q) > 0)
        Aviso(QStringLiteral("Já existe uma nota de frete vinculada a uma nota de compra.\rNúmero: %1").arg(q.Fields(0).AsString()));

    // A query of its own, since its dates, position and supplier are still needed after the writes
    // begin.
    TQuery c;
    SQL_Consulta(QStringLiteral("SELECT c.emissao, c.dtentrada, c.posicao, c.refcia, c.chavenfe, f.cpfcgc FROM compra c LEFT JOIN "
                                "cliente f ON f.codigo = c.fornec WHERE c.codigo = :c"),
                 {{QStringLiteral("c"), n.compra}}, &c);
    if (c.IsEmpty()) Aviso(QStringLiteral("Registro não encontrado."));

    TransacaoSql t;
    int codigo = n.vinculada;
    // A linked document is deleted and written again under the same code, so the purchase's link
    // stays valid; the tax line goes before its header.
    if (codigo > 0) {
        SQL_Executa(QStringLiteral("DELETE FROM fc_regei WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});
        SQL_Executa(QStringLiteral("DELETE FROM fc_rege WHERE codigo = :c"), {{QStringLiteral("c"), codigo}});
    } else {
        codigo = SQL_PegaNumero(QStringLiteral("FC_REGE"));
    }
    SQL_Executa(QStringLiteral("INSERT INTO fc_rege (codigo, especie, serie, numero, dtemissao, resp, vcontabil, useratu, posicao, "
                               "dtstatus, dtentrada, codfil, chv_ref) VALUES (:c, :e, :s, :n, :de, :r, :v, :u, 'F', %1, :dt, :f, "
                               ":k)")
                    .arg(Dados().dialeto().agora()),
                {{QStringLiteral("c"), codigo},
                 {QStringLiteral("e"), modelo},
                 {QStringLiteral("s"), n.serie.trimmed()},
                 {QStringLiteral("n"), n.numero},
                 {QStringLiteral("de"), c.Fields(0).Value()},
                 {QStringLiteral("r"), n.transportadora},
                 {QStringLiteral("v"), QVariant::fromValue(n.total)},
                 {QStringLiteral("u"), SessaoAtual().codUsuario},
                 {QStringLiteral("dt"), c.Fields(1).Value()},
                 {QStringLiteral("f"), SessaoAtual().codFilial},
                 {QStringLiteral("k"), n.chave}});
    // `tributado` receives the ICMS value, not the base: total 500, base 400 and rate 12 store
    // 48.00 there and 100.00 in `outros`.
    SQL_Executa(QStringLiteral("INSERT INTO fc_regei (codigo, codfisco, tpimposto, tipoop, basecalc, aliq, tributado, isento, outros, "
                               "ipi) VALUES (:c, :f, 'I', '1', :b, :a, :t, 0, :o, 0)"),
                {{QStringLiteral("c"), codigo},
                 {QStringLiteral("f"), cfop},
                 {QStringLiteral("b"), QVariant::fromValue(n.base)},
                 {QStringLiteral("a"), QVariant::fromValue(n.aliq)},
                 {QStringLiteral("t"), QVariant::fromValue(icms.rounded(2))},
                 {QStringLiteral("o"), QVariant::fromValue(n.total - n.base)}});
    SQL_Executa(QStringLiteral("UPDATE compra SET fc_regfrete = :f WHERE codigo = :c"),
                {{QStringLiteral("f"), codigo}, {QStringLiteral("c"), n.compra}});
    // the purchase's own record, inside the same transaction: a failure
    // leaves neither the document nor a stale book
    if (c.Fields(2).AsString().trimmed() == QLatin1String("F") &&
        CompraEscrituravel(ModeloDaRefcia(c.Fields(3).AsString()), c.Fields(4).AsString(), soNumero(c.Fields(5).AsString())))
        EscriturarEntrada(n.compra);
    t.Confirma();
    // Set only after the commit, so a failed save of a new document leaves 0 here and a retry
    // starts as new.
    n.vinculada = codigo;
    return codigo;
}
