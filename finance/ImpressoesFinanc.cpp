// The finance printouts: the duplicate of a sale, the payment booklet and the
// receipt voucher of a settlement operation.
#include "finance/ImpressoesFinanc.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/Duplicata.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "registers/dados/Comprovante.h"


namespace {

// Holds the replacement receipt printer, empty until SetImpressoraComprovante fills it. It returns
// a reference so that the setter can assign through it.
ImpressoraComprovante &impressora()
{
    static ImpressoraComprovante f;
    return f;
}

// Pads with zeros to six digits: 42 becomes 000042. A longer number is not cut.
QString seis(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }
QString moeda(Currency c) { return RelFormataMoeda(c.toDouble(), 2); }
// Pads on the left up to the width. Text already longer is kept whole, so it pushes the line wider
// instead of losing digits; esquerda behaves the same way on the right.
QString direita(const QString &s, int largura) { return s.rightJustified(largura, QLatin1Char(' ')); }
QString esquerda(const QString &s, int largura) { return s.leftJustified(largura, QLatin1Char(' ')); }

// A rate as the booklet's note writes it: no decimals when whole.
QString taxa(Currency c)
{
    // The raw value is an integer multiplied by Scale, so a zero remainder means no decimals: 2
    // prints as "2" and 2.5 as "2,50".
    if (c.raw() % Currency::Scale == 0) return QString::number(c.toInt());
    return c.toDecimalText(2).replace(QLatin1Char('.'), QLatin1Char(','));
}
// Up to four decimals without trailing zeros, for small daily rates: 0.0330 becomes "0,033", where
// two decimals would leave 0,03.
QString taxaSimples(Currency c)
{
    QString s = c.toDecimalText(4);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    // A whole rate such as 10.0000 has been stripped down to "10." by now. The point stopped the
    // loop, which keeps the zero of the 10, and here the point itself goes.
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The lookup ignores case and surrounding spaces, so " dn " gives Dinheiro. A code missing from
// the table is returned trimmed, as it was written.
QString textoEspecie(const QString &e)
{
    static const QHash<QString, QString> t = {
        {QStringLiteral("DN"), QStringLiteral("Dinheiro")}, {QStringLiteral("CH"), QStringLiteral("Cheque")},
        {QStringLiteral("CT"), QStringLiteral("Cartão")},   {QStringLiteral("CC"), QStringLiteral("Crediário")},
        {QStringLiteral("CR"), QStringLiteral("Crédito")},  {QStringLiteral("BO"), QStringLiteral("Boleto")},
        {QStringLiteral("TK"), QStringLiteral("Ticket")},
    };
    return t.value(e.trimmed().toUpper(), e.trimmed());
}

}  // namespace

// ---- duplicate -------------------------------------------------------------------

tDuplicata MontaDuplicataVenda(int venda)
{
    // One shape for the rows of both queries. posicao carries the payment kind in counter rows and
    // the instalment's status in rows from receber.
    struct Linha { int numero; QDate data; int resp; Currency valorVenda; QDate vencto; Currency recebido; QString posicao; };
    QList<Linha> linhas;
    TQuery q;
    // Shared by both queries: the highest coo linked to the sale or, as MAX over no rows is null,
    // the sale's own codoff.
    const QString numero = QStringLiteral("COALESCE((SELECT MAX(o.coo) FROM fc_ecfops o WHERE o.codvnd = v.codigo), v.codoff) AS numero");
    // counter payments first: they have no due date (the duplicate's down payment)
    SQL_Consulta(QStringLiteral("SELECT ") + numero + QStringLiteral(", m.data AS data, v.resp, v.valor AS valorvenda, "
                 "m.valor AS recebido, m.especie AS posicao FROM movpdv m JOIN venda v ON v.codigo = :v "
                 "WHERE m.processo = :t AND m.especie <> 'CC' ORDER BY m.data"),
                 {{QStringLiteral("v"), venda}, {QStringLiteral("t"), QString::number(venda)}}, &q);
    // Counter rows get 1900-01-01 for the due date they lack, a day too early to win the search
    // for the latest due date below. The query binds the sale twice because movpdv.processo is
    // compared as text and venda.codigo as a number.
    for (q.First(); !q.Eof(); q.Next())
        linhas << Linha{q.FieldByName(QStringLiteral("numero")).AsInteger(), q.FieldByName(QStringLiteral("data")).AsDate(),
                        q.FieldByName(QStringLiteral("resp")).AsInteger(), q.FieldByName(QStringLiteral("valorvenda")).AsCurrency(),
                        QDate(1900, 1, 1), q.FieldByName(QStringLiteral("recebido")).AsCurrency(),
                        q.FieldByName(QStringLiteral("posicao")).AsString().trimmed()};
    // Reusing q is fine here because the counter rows were already copied into linhas. The code
    // breaks ties between instalments due on the same day.
    SQL_Consulta(QStringLiteral("SELECT ") + numero + QStringLiteral(", v.data AS data, v.resp, v.valor AS valorvenda, r.vencto, "
                 "r.valor AS recebido, r.posicao FROM receber r JOIN venda v ON v.codigo = r.processo "
                 "WHERE r.processo = :v AND r.fprocesso IS NULL ORDER BY r.vencto, r.codigo"),
                 {{QStringLiteral("v"), venda}}, &q);
    for (q.First(); !q.Eof(); q.Next())
        linhas << Linha{q.FieldByName(QStringLiteral("numero")).AsInteger(), q.FieldByName(QStringLiteral("data")).AsDate(),
                        q.FieldByName(QStringLiteral("resp")).AsInteger(), q.FieldByName(QStringLiteral("valorvenda")).AsCurrency(),
                        q.FieldByName(QStringLiteral("vencto")).AsDate(), q.FieldByName(QStringLiteral("recebido")).AsCurrency(),
                        q.FieldByName(QStringLiteral("posicao")).AsString().trimmed()};
    tDuplicata d;
    // A sale with neither payments nor instalments gives an empty duplicate, and linhas.first()
    // below is never reached with an empty list.
    if (linhas.isEmpty()) return d;
    const Linha &primeira = linhas.first();
    tPessoaFinanc p;
    p.Carrega(primeira.resp);
    tDuplicata::Sacado s;
    s.nome = p.nome;
    // Builds "RUA A, 120 - CENTRO". A zero number or an empty district is left out together with
    // its separator.
    s.endereco = p.endereco + (p.numero ? QStringLiteral(", ") + QString::number(p.numero) : QString()) +
                 (p.bairro.isEmpty() ? QString() : QStringLiteral(" - ") + p.bairro);
    s.cidade = p.cidade;
    s.uf = p.uf;
    s.cep = p.cep;
    s.cpfCnpj = p.cpfCgc;
    s.rg = p.rg;
    d.SetPessoa(s);
    d.SetNumero(primeira.numero);
    d.SetEmissao(primeira.data);
    // Starting value, equal to the emission date. It stays when no instalment is added.
    d.SetVencimento(primeira.data);
    d.SetValor(primeira.valorVenda);
    // Only the first row's amount is tested. When it is zero or less, no row is listed at all.
    if (primeira.recebido > Currency()) {
        QDate vencimento = primeira.data;
        for (const Linha &l : linhas) {
            d.AddParcela(l.posicao == QLatin1String("PG"), l.recebido, l.vencto);
            // The duplicate falls due with its latest instalment in status PG or AB. For a sale of
            // 10/03 with instalments on 10/04 and 10/05, the result is 10/05; other statuses are
            // listed but don't move the date.
            if ((l.posicao == QLatin1String("PG") || l.posicao == QLatin1String("AB")) && l.vencto > vencimento)
                vencimento = l.vencto;
        }
        d.SetVencimento(vencimento);
    }
    return d;
}

void ImprimirDuplicataVenda(int venda, bool visualizar)
{
    const tDuplicata d = MontaDuplicataVenda(venda);
    if (visualizar)
        d.Visualizar();
    else
        d.Imprimir();
}

// ---- booklet ---------------------------------------------------------------------

namespace {

// One instalment copied out of the dataset, so the drawing functions work without a cursor.
struct LinhaCarne
{
    QString docto, parcela, nome, cpfcgc, endereco, bairro, cidade, estado, cep, vendedor;
    QDate vencto, emissao;
    Currency valor;
    int resp = 0;
};

QList<LinhaCarne> linhasCarne(TDataSet &ds)
{
    QList<LinhaCarne> r;
    // A column the dataset lacks gives an empty text, which lets callers with fewer columns print
    // a booklet with blanks. VENCTO, EMISSAO, VALOR and RESP are fetched by FieldByName instead
    // and are expected to exist.
    auto t = [&](const char *n) {
        const TField *f = ds.FindField(QString::fromLatin1(n));
        return f ? f->AsString().trimmed() : QString();
    };
    for (ds.First(); !ds.Eof(); ds.Next()) {
        LinhaCarne l;
        l.docto = t("DOCTO");
        l.parcela = t("PARCELA");
        l.vencto = ds.FieldByName(QStringLiteral("VENCTO")).AsDate();
        l.emissao = ds.FieldByName(QStringLiteral("EMISSAO")).AsDate();
        l.valor = ds.FieldByName(QStringLiteral("VALOR")).AsCurrency();
        l.nome = t("NOME");
        l.resp = ds.FieldByName(QStringLiteral("RESP")).AsInteger();
        l.cpfcgc = t("CPFCGC");
        l.endereco = t("ENDERECO");
        l.bairro = t("BAIRRO");
        l.cidade = t("CIDADE");
        l.estado = t("ESTADO");
        l.cep = t("CEP");
        l.vendedor = t("VENDORNOME");
        r << l;
    }
    // The loop moved the caller's cursor to the end. It is put back on the first row, not on the
    // row where the caller had it.
    ds.First();
    return r;
}

QString linhaCpf(const LinhaCarne &l)
{
    // 18 characters is the length of a CNPJ with its punctuation, so the text has to come
    // formatted. Any other length, an empty text included, is labelled CPF.
    return (l.cpfcgc.size() == 18 ? QStringLiteral("CNPJ") : QStringLiteral("CPF")) + QStringLiteral(":  ") + l.cpfcgc;
}

QStringList notasCarne()
{
    QStringList n;
    const Currency multa = tConfig::RECMULTA(), juros = tConfig::RECJUROS();
    // Each note appears only when its setting has something to say, so the list runs from none to
    // three lines.
    if (multa > Currency()) n << QStringLiteral("APÓS VECIMENTO, CALCULAR MULTA DE ") + taxa(multa) + QStringLiteral("%.");
    if (juros > Currency()) n << QStringLiteral("MORA DIÁRIA DE ") + taxaSimples(juros) + QStringLiteral("%.");
    const QString obs = tConfig::Valor(QStringLiteral("ObsGeralCarne")).trimmed();
    if (!obs.isEmpty()) n << obs;
    return n;
}

// Coordinates are in the block's millimetres. The defaults suit the running text: 7 points, not
// bold, left aligned.
RelItem texto(double x, double y, double w, double h, const QString &s, double pontos = 7, bool negrito = false,
              Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    return RelTexto(QRectF(x, y, w, h), s, RelFontePadrao(pontos, negrito), a);
}

// A framed box with its caption in 5 points at the top and the value in bold below. In a box 8
// high, the value starts at 3.5 and gets 4. An empty value draws only the frame and caption,
// leaving room to write by hand.
void campo(RelBloco &b, double x, double y, double w, double h, const QString &rotulo, const QString &valor,
           Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    b << RelRetangulo(QRectF(x, y, w, h));
    b << texto(x + 1, y + 0.5, w - 2, 3, rotulo, 5);
    if (!valor.isEmpty()) b << texto(x + 1, y + 3.5, w - 2, h - 4, valor, 8, true, a);
}

// Full-size slip, two parts side by side: the payer's stub from 0 to 50 and the slip from 54 to
// 190. Discount, late charges and the amount charged are left blank on both.
RelBloco blocoCarne(const LinhaCarne &l, const QStringList &notas)
{
    RelBloco b;
    b.alturaMm = 66;
    b.larguraMm = 190;
    const QString valor = RelFormataMoeda(l.valor.toDouble(), 2);
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    // payer's stub
    campo(b, 0, 0, 24, 8, QStringLiteral("PARC."), l.parcela);
    campo(b, 24, 0, 26, 8, QStringLiteral("VENCIMENTO"), RelFormataData(l.vencto));
    campo(b, 0, 8, 50, 8, QStringLiteral("( = ) VALOR DO DOCUMENTO"), valor, dir);
    campo(b, 0, 16, 50, 8, QStringLiteral("( - ) DESCONTOS"), QString());
    campo(b, 0, 24, 50, 8, QStringLiteral("( + ) MORA/MULTA"), QString());
    campo(b, 0, 32, 50, 8, QStringLiteral("( + ) OUTROS"), QString());
    campo(b, 0, 40, 50, 8, QStringLiteral("( = ) VALOR COBRADO"), QString());
    campo(b, 0, 48, 50, 8, QStringLiteral("NÚMERO"), l.docto);
    // slip side
    const double x = 54;
    // The slip's columns must add up to the block's width: 54 + 106 + 30 = 190.
    campo(b, x, 0, 106, 8, QStringLiteral("LOCAL DE PAGAMENTO"), QStringLiteral("REALIZAR O PAGAMENTO NO ESTABELECIMENTO"));
    campo(b, x + 106, 0, 30, 8, QStringLiteral("VENCIMENTO"), RelFormataData(l.vencto));
    campo(b, x, 8, 106, 8, QStringLiteral("CEDENTE"), SessaoAtual().nomeEmpresa);
    campo(b, x + 106, 8, 30, 8, QStringLiteral("( = ) VALOR DO DOCUMENTO"), valor, dir);
    campo(b, x, 16, 26, 8, QStringLiteral("EMISSÃO"), RelFormataData(l.emissao));
    campo(b, x + 26, 16, 16, 8, QStringLiteral("PARC."), l.parcela);
    campo(b, x + 42, 16, 20, 8, QStringLiteral("ESPÉCIE"), QStringLiteral("CARNÊ"));
    campo(b, x + 62, 16, 44, 8, QStringLiteral("NÚMERO"), l.docto);
    campo(b, x + 106, 16, 30, 8, QStringLiteral("( - ) DESCONTOS"), QString());
    // The frame for the notes runs from 24 to 48. At 4 per line starting at 25, three notes end at
    // 37.
    b << RelRetangulo(QRectF(x, 24, 106, 24));
    for (int i = 0; i < notas.size(); ++i) b << texto(x + 1, 25 + 4 * i, 104, 4, notas[i]);
    campo(b, x + 106, 24, 30, 8, QStringLiteral("( + ) MORA/MULTA"), QString());
    campo(b, x + 106, 32, 30, 8, QStringLiteral("( + ) OUTROS"), QString());
    campo(b, x + 106, 40, 30, 8, QStringLiteral("( = ) VALOR COBRADO"), QString());
    b << texto(x, 48.5, 20, 4, QStringLiteral("SACADO:"), 6, true);
    b << texto(x + 20, 48.5, 116, 4, l.nome + QStringLiteral("  -  ") + linhaCpf(l) + QStringLiteral("  -  CÓD.:  ") + seis(l.resp));
    b << texto(x + 20, 52.5, 116, 4, l.endereco + QStringLiteral(" - ") + l.bairro);
    b << texto(x + 20, 56.5, 116, 4, l.cidade + QStringLiteral("/") + l.estado + QStringLiteral(" - CEP:  ") + l.cep);
    b << texto(x, 60.5, 80, 4, QStringLiteral("VENDEDOR:  ") + l.vendedor);
    b << texto(x + 80, 60.5, 56, 4, QStringLiteral("DATA/HORA PROCESSAMENTO"), 5);
    b << texto(x + 80, 63, 56, 3, QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), 6);
    // The cutting line falls in the middle of the gap between the stub and the slip.
    b << RelLinha(52, 0, 52, 64, 0.2, Qt::DashLine);
    return b;
}

// Compact slip. It takes only the general remark and shows none of the fine and interest notes.
RelBloco blocoCarneCrediario(const LinhaCarne &l, const QString &obs)
{
    RelBloco b;
    b.alturaMm = 46;
    b.larguraMm = 190;
    // Draws the same slip twice, from 0 to 94 and from 96 to 190, with the cutting line at 95
    // between the copies. Offsets inside the loop are relative to x, so a change reaches both.
    for (double x : {0.0, 96.0}) {
        b << texto(x, 0, 94, 4, QStringLiteral("Cliente:"), 6, true);
        b << texto(x, 4, 94, 4, l.nome + QStringLiteral(" - ") + seis(l.resp));
        b << texto(x, 8, 94, 4, linhaCpf(l));
        b << texto(x, 12, 94, 4, l.cidade + QStringLiteral("/") + l.estado);
        b << texto(x, 16, 60, 4, QStringLiteral("Bairro:") + QStringLiteral(" ") + l.bairro);
        b << texto(x + 60, 16, 34, 4, QStringLiteral("CEP:") + QStringLiteral(" ") + l.cep);
        campo(b, x, 21, 30, 8, QStringLiteral("Documento"), l.docto);
        campo(b, x + 30, 21, 14, 8, QStringLiteral("Parcela"), l.parcela);
        campo(b, x + 44, 21, 24, 8, QStringLiteral("Vencimento"), RelFormataData(l.vencto));
        campo(b, x + 68, 21, 26, 8, QStringLiteral("V. Prestação"), RelFormataMoeda(l.valor.toDouble(), 2),
              Qt::AlignRight | Qt::AlignVCenter);
        campo(b, x, 29, 30, 8, QStringLiteral("Acréscimo"), QString());
        campo(b, x + 30, 29, 30, 8, QStringLiteral("Desconto"), QString());
        campo(b, x + 60, 29, 34, 8, QStringLiteral("Dt. Pagamento"), QString());
        if (!obs.isEmpty()) b << texto(x, 38, 94, 6, obs);
    }
    b << RelLinha(95, 0, 95, 44, 0.2, Qt::DashLine);
    return b;
}

}  // namespace

RelDocumento DocumentoCarne(TDataSet &parcelas)
{
    QList<RelBloco> blocos;
    // Settings are read once, so all the instalments of a booklet share one model and the same
    // notes. notas already ends with the general remark; obs is read apart for the compact model,
    // which uses nothing else from it.
    const bool crediario = tConfig::Liga(QStringLiteral("CARNECREDIARIO"));
    const QStringList notas = notasCarne();
    const QString obs = tConfig::Valor(QStringLiteral("ObsGeralCarne")).trimmed();
    for (const LinhaCarne &l : linhasCarne(parcelas))
        blocos << (crediario ? blocoCarneCrediario(l, obs) : blocoCarne(l, notas));
    RelPapel papel = RelPapel::A4();
    // The side margins leave 210 - 20 = 190 of the A4 width, exactly the width of both slip
    // models. Wider margins would need narrower blocks.
    papel.margensMm = QMarginsF(10, 8, 10, 8);
    return RelDistribui(papel, blocos, RelDisposicao{1, 0, 0, 4, 0}, QStringLiteral("Carnê"));
}

void ImprimirCarne(TDataSet &parcelas, bool visualizar)
{
    // A closed or empty dataset ends quietly, with no document and no message. Active is tested
    // first, so IsEmpty is asked only of an open dataset.
    if (!parcelas.Active() || parcelas.IsEmpty()) return;
    const RelDocumento doc = DocumentoCarne(parcelas);
    if (visualizar)
        VisualizaRelatorio(doc, QStringLiteral("CARNE"));
    else
        ImprimeRelatorio(doc, QStringLiteral("CARNE"));
}

// ---- receipt voucher -----------------------------------------------------------

QStringList LinhasComprovanteRecebimento(int operacao)
{
    TQuery q;
    // pago adds the adjustment, the value received and the amount transferred, with nulls counted
    // as zero. The LEFT JOIN keeps a settled document whose customer record is gone.
    SQL_Consulta(QStringLiteral("SELECT r.docto, r.resp, r.parcela, r.vencto, r.valor, l.descacres, "
                                "COALESCE(l.descacres, 0) + COALESCE(l.valor, 0) + COALESCE(l.transferido, 0) AS pago, "
                                "c.nome, c.cpfcgc FROM recebido l JOIN receber r ON r.codigo = l.codigo "
                                "LEFT JOIN cliente c ON c.codigo = r.resp WHERE l.codop = :p ORDER BY r.vencto, r.docto"),
                 {{QStringLiteral("p"), operacao}}, &q);
    const QString sep(47, QLatin1Char('='));
    QStringList l;
    l << QStringLiteral("RECEBIMENTO No ") + QStringLiteral("%1").arg(operacao, 4, 10, QLatin1Char('0'));
    // Stays 0 when the operation has no rows, which also skips the remaining debt near the end.
    int resp = 0;
    if (!q.IsEmpty()) {
        // The customer printed is that of the first document in due date order.
        resp = q.FieldByName(QStringLiteral("resp")).AsInteger();
        l << QString() << QStringLiteral("Cliente: ") + q.FieldByName(QStringLiteral("nome")).AsString().trimmed()
          << QStringLiteral("CPF/CNPJ: ") + q.FieldByName(QStringLiteral("cpfcgc")).AsString().trimmed();
    } else {
        l << QString() << QStringLiteral("Cliente: ") << QStringLiteral("CPF/CNPJ: ");
    }
    l << QString() << QStringLiteral("DOCUMENTO    VENCIMENTO         VALOR    ") << sep;
    Currency somaPago, somaDesc;
    for (q.First(); !q.Eof(); q.Next()) {
        const Currency pago = q.FieldByName(QStringLiteral("pago")).AsCurrency();
        const Currency desc = q.FieldByName(QStringLiteral("descacres")).AsCurrency();
        somaPago += pago;
        somaDesc += desc;
        // Shows the amount without the adjustment. With 100 received and an adjustment of -5, pago
        // is 95 and the line shows 95 - (-5) = 100; the totals below then read 100, -5 and 95.
        l << q.FieldByName(QStringLiteral("docto")).AsString().trimmed() + QStringLiteral("/") +
                 esquerda(q.FieldByName(QStringLiteral("parcela")).AsString().trimmed(), 2) + QStringLiteral(" ") +
                 q.FieldByName(QStringLiteral("vencto")).AsDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" ") +
                 direita(moeda(pago - desc), 13);
    }
    l << QString(47, QLatin1Char('-'));
    l << esquerda(QStringLiteral("SUBTOTAL.....: "), 27) + direita(moeda(somaPago - somaDesc), 10);
    l << esquerda(QStringLiteral("DESC./ACR....: "), 27) + direita(moeda(somaDesc), 10);
    l << esquerda(QStringLiteral("TOTAL QUITADO: "), 27) + direita(moeda(somaPago), 10);
    TQuery e;
    // Adds up the operation's payments by kind. The operation goes in as text, since
    // movpdv.processo is compared as text here too.
    SQL_Consulta(QStringLiteral("SELECT especie, SUM(valor) AS valor FROM movpdv WHERE processo = :p AND movto = 'RE' "
                                "GROUP BY especie ORDER BY especie"),
                 {{QStringLiteral("p"), QString::number(operacao)}}, &e);
    for (e.First(); !e.Eof(); e.Next())
        l << esquerda(textoEspecie(e.FieldByName(QStringLiteral("especie")).AsString()) + QStringLiteral(": "), 27) +
                 direita(moeda(e.FieldByName(QStringLiteral("valor")).AsCurrency()), 10);
    if (resp > 0) {
        // Asked by customer, not limited to this operation. The line is printed only when the
        // result is above zero.
        const Currency resto = ChecarCreditoCliente(resp);
        if (resto > Currency()) l << esquerda(QStringLiteral("DÉBITO RESTANTE: "), 21) + direita(moeda(resto), 10);
    }
    // The empty line and the operator must remain the last two, because
    // ImprimirComprovanteRecebimento finds the footer by position, as it does the title in the
    // first line.
    l << QString() << QString::number(SessaoAtual().codUsuario) + QStringLiteral(".") + SessaoAtual().nomeUsuario;
    return l;
}

// Passing an empty function brings back the built-in printing.
void SetImpressoraComprovante(ImpressoraComprovante f) { impressora() = std::move(f); }

void ImprimirComprovanteRecebimento(int operacao)
{
    // Any exception, from the queries as much as from the printer, ends in an alert here and
    // doesn't reach the code that asked for the receipt.
    try {
        const QStringList linhas = LinhasComprovanteRecebimento(operacao);
        // An installed printer receives all the lines, title and footer included, and replaces
        // every step below.
        if (impressora()) {
            impressora()(linhas);
            return;
        }
        // title first; the operator line (after an empty one) is the footer
        CarregaConfigImpressora();
        AbreComprovante(linhas.first());
        for (int i = 1; i < linhas.size() - 2; ++i) ImprimeTextoComprovante(linhas[i]);
        FechaComprovante(linhas.last());
        EmiteComprovante();
        CortaPapelComprovante();
    } catch (...) {
        MsgAlerta(QStringLiteral("Falha na emissão do comprovante de recebimento."));
    }
}
