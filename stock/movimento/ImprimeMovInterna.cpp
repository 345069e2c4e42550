// The internal movement document: header, person, item lines from the
// ledger (or from the working items while the movement is open) and totals;
// a type with a label layout goes through the label engine instead.
#include "stock/posting/UnitEstMovInterna.h"

#include "registers/labels/Etiq.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Lotes.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/datareports/ExpressaoRelat.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/session/Sessao.h"

#include <QMap>

#include <algorithm>

namespace {

// Shared by the quantity, unit price and subtotal columns and by the grand total. The quantity
// total and the gross weight use masks of their own, with four and three decimals.
const QString kMascara = QStringLiteral("###,###,##0.00");

// Trims the column, so a value of blanks alone counts as empty in the isEmpty() tests that decide
// whether a part of the document is printed.
QString txt(const TQuery &q, const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); }
// Joins code and name as "12.NAME". An empty or zero code gives an empty string, which the callers
// take as "leave this line out".
QString codigoNome(const TQuery &q, const char *codigo, const char *nome)
{
    const QString c = txt(q, codigo);
    return c.isEmpty() || c == QLatin1String("0") ? QString() : c + QStringLiteral(".") + txt(q, nome);
}

// One printed line, which may add up several rows read from the database. Rows fall into the same
// line when the key built in itensDoDocumento is equal.
struct LinhaDoc
{
    int codigo = 0, grade = 0, cor = 0, lote = 0;
    QString ean, un, nome, loc1, loc2;
    // quant and unitario are per packaging unit, as printed, and quant carries no sign. peso is
    // the weight of the whole line, not of one unit.
    Currency quant, unitario, peso;
};

// Gives a location a printable name in every case. Null, invalid or zero becomes "00.INTERNO",
// which also covers rows whose location join found nothing; a code with no name prints as its
// number, so 7 becomes "07.".
QString nomeLocal(const QVariant &v)
{
    if (v.isNull() || !v.isValid() || v.toInt() == 0)
        return QStringLiteral("00.INTERNO");
    const QString n = est_NomeLocal(QString::number(v.toInt()));
    return n.isEmpty() ? QStringLiteral("%1.").arg(v.toInt(), 2, 10, QLatin1Char('0')) : n;
}

// The description of a line: the name, the barcode's note, size and colour,
// the lot.
QString descricao(const TQuery &q)
{
    // The text built here is also the sort key when the type does not order by code, so lines of
    // one product then follow its barcode note, size, colour and lot.
    QString n = txt(q, "nome");
    const QString obs = txt(q, "obsean");
    if (!obs.isEmpty())
        n += QStringLiteral(" ") + obs;
    if (tConfig::Est_GradeCor())
        n += QStringLiteral(" - ") + txt(q, "nomegrade") + QStringLiteral(" - ") + txt(q, "nomecor");
    if (tConfig::EST_LOTE() && !txt(q, "nomelote").isEmpty())
        n += QStringLiteral(" - [ ") + txt(q, "nomelote") + QStringLiteral(" ]");
    return n;
}

// The item lines, grouped as the document shows them; the ledger first, the
// working items while the movement has no ledger lines.
QList<LinhaDoc> itensDoDocumento(int codigo, bool ordemCodigo)
{
    // Columns common to both queries, so the loop below reads the same names from either source.
    // Both FROM clauses must therefore keep the aliases e, g, co and l. The subquery gives the
    // product's highest barcode not starting with F; MAX keeps it to one value, so a product with
    // several barcodes does not multiply its rows.
    const QString comum = QStringLiteral(
        "e.nome, e.un AS unprod, e.pesob, g.nome AS nomegrade, co.nome AS nomecor, l.nome AS nomelote, "
        "(SELECT MAX(x.ean) FROM estcod x WHERE x.codigo = e.codigo AND NOT x.ean LIKE 'F%') AS eanprod ");
    TQuery q;
    // loc1 is the location of the ledger row itself; loc2 is that of the row it is tied to through
    // movint_transf, and is null when there is none. Rows marked TRANSF are left out. The IS NULL
    // test is needed because in SQL a null info would fail the <> comparison and the row would be
    // lost.
    q.SetSQL(QStringLiteral("SELECT r.codigo, r.quant, r.unitario, r.fatorve, r.unemb, r.grade, r.cor, r.lote, re.eanemb, "
                            "ec.obs AS obsean, c1.locdep AS loc1, c2.locdep AS loc2, ") +
             comum +
             QStringLiteral("FROM razaloja r INNER JOIN estoque e ON e.codigo = r.codigo "
                            "LEFT JOIN razaloja_emb re ON re.razaloja = r.chavepri "
                            "LEFT JOIN estcod ec ON ec.ean = re.eanemb "
                            "LEFT JOIN razalocdep c1 ON c1.chavepri = r.chavepri "
                            "LEFT JOIN movint_transf t ON t.chavepri = r.chavepri "
                            "LEFT JOIN razalocdep c2 ON c2.chavepri = t.chavedest "
                            "LEFT JOIN grade g ON g.codigo = r.grade LEFT JOIN cor co ON co.codigo = r.cor "
                            "LEFT JOIN estlote l ON l.codigo = r.lote "
                            "WHERE r.processo = :p AND r.movto = 'MI' AND (r.info IS NULL OR r.info <> 'TRANSF') "
                            "ORDER BY r.chavepri"));
    q.Param(QStringLiteral("p"), QString::number(codigo));
    q.Open();
    // Settles the source for the whole document, so the two are not mixed. It also settles the
    // units: ledger rows need converting by fatorve, working rows are taken as they stand.
    const bool doRazao = !q.IsEmpty();
    if (!doRazao) {
        // The aliases give the working table the column names of the ledger query. Both locations
        // come from the row itself here, and fatorve is a constant 1.
        q.SetSQL(QStringLiteral("SELECT r.codprod AS codigo, r.quant, r.unitario, 1 AS fatorve, r.unemb, r.grade, r.cor, "
                                "r.lote, r.eanemb, ec.obs AS obsean, r.locdep AS loc1, r.locdep2 AS loc2, ") +
                 comum +
                 QStringLiteral("FROM movint_tmp r INNER JOIN estoque e ON e.codigo = r.codprod "
                                "LEFT JOIN estcod ec ON ec.ean = r.eanemb "
                                "LEFT JOIN grade g ON g.codigo = r.grade LEFT JOIN cor co ON co.codigo = r.cor "
                                "LEFT JOIN estlote l ON l.codigo = r.lote WHERE r.codigo = :p"));
        q.Param(QStringLiteral("p"), codigo);
        q.Open();
    }
    // The map finds a group by key but iterates in key order, so ordem keeps the order in which
    // the groups first appeared. The stable sort below then leaves equal lines in that order.
    QMap<QString, LinhaDoc> grupos;
    QStringList ordem;
    for (q.First(); !q.Eof(); q.Next()) {
        Currency fator = q.FieldByName(QStringLiteral("fatorve")).AsCurrency();
        // The quantity of a ledger row is divided by this factor, so zero is taken as 1.
        if (fator.isZero())
            fator = Currency(1);
        LinhaDoc l;
        l.codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
        l.grade = q.FieldByName(QStringLiteral("grade")).AsInteger();
        l.cor = q.FieldByName(QStringLiteral("cor")).AsInteger();
        l.lote = q.FieldByName(QStringLiteral("lote")).AsInteger();
        const QString eanEmb = txt(q, "eanemb");
        // The barcode and unit of the packaging win; the product's own fill in when the row has
        // none.
        l.ean = eanEmb.isEmpty() ? txt(q, "eanprod") : eanEmb;
        l.un = txt(q, "unemb").isEmpty() ? txt(q, "unprod") : txt(q, "unemb");
        l.nome = descricao(q);
        l.loc1 = nomeLocal(q.FieldByName(QStringLiteral("loc1")).Value());
        l.loc2 = nomeLocal(q.FieldByName(QStringLiteral("loc2")).Value());
        // The ledger's price is brought to the packaging by the factor, and its quantity goes the
        // opposite way, so their product stays the same. With factor 12, a ledger row of -24 at
        // 2.50 prints as 2 at 30.00, and both give 60.00.
        l.unitario = doRazao ? q.FieldByName(QStringLiteral("unitario")).AsCurrency() * fator
                             : q.FieldByName(QStringLiteral("unitario")).AsCurrency();
        // The sign is dropped because the document states the direction once, as entry or exit, in
        // the frame beside the issuer.
        const Currency quant = q.FieldByName(QStringLiteral("quant")).AsCurrency().abs() / (doRazao ? fator : Currency(1));
        // Any difference in price, location, size, colour, lot or packaging barcode starts a new
        // line. The price enters by its raw value, so the comparison is exact and not subject to
        // formatting. The barcode is the row's own, not the one filled in from the product, so a
        // row without one stays apart from a row that names that same barcode.
        const QString chave = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                                  .arg(l.codigo)
                                  .arg(l.unitario.raw())
                                  .arg(l.loc1, l.loc2)
                                  .arg(l.grade)
                                  .arg(l.cor)
                                  .arg(l.lote)
                                  .arg(eanEmb);
        // The line goes in before its quantity and weight are set, so the first row is added by
        // the sums below just like the later ones and is not counted twice.
        if (!grupos.contains(chave)) {
            ordem << chave;
            grupos.insert(chave, l);
        }
        LinhaDoc &g = grupos[chave];
        g.quant += quant;
        // For ledger rows the factor undoes the division above, because the weight applies to the
        // ledger's quantity: 0.5 kg with 2 packages of 12 gives 12 kg.
        g.peso += (q.FieldByName(QStringLiteral("pesob")).AsCurrency() * quant * (doRazao ? fator : Currency(1))).abs();
    }
    QList<LinhaDoc> linhas;
    for (const QString &c : ordem)
        linhas << grupos.value(c);
    // Sorting by code compares product, then size, then colour; lines that differ only in lot,
    // price or location keep the order in which they were read.
    std::stable_sort(linhas.begin(), linhas.end(), [ordemCodigo](const LinhaDoc &a, const LinhaDoc &b) {
        if (ordemCodigo)
            return std::tie(a.codigo, a.grade, a.cor) < std::tie(b.codigo, b.grade, b.cor);
        return a.nome < b.nome;
    });
    return linhas;
}

// The parts of the document's title band, filled by the caller.
struct CabecalhoDoc
{
    // In each of these lists an entry takes one printed line, so their lengths decide how tall the
    // title band becomes.
    QStringList emitente;      // the issuing branch, one line each
    QStringList quadro;        // salesperson, representative, emission, operation, type
    QStringList destinatario;  // name, address, CEP, CPF/CNPJ, phone, e-mail
    QStringList observacoes;
};

// The issuing branch: trade and legal names, address, phone and fax,
// e-mail, CNPJ and state registration.
QStringList EmitenteDoc()
{
    const tContribuinte::Dados &c = SessaoAtual().contribuinte.dados();
    // The fax is read from the branch record, while the other data come from the session. If the
    // branch is not found the label is still printed, with nothing after it.
    TQuery f;
    SQL_Consulta(QStringLiteral("SELECT fax FROM filiais WHERE codigo = :c"), {{QStringLiteral("c"), SessaoAtual().codFilial}}, &f);
    const QString fax = f.IsEmpty() ? QString() : txt(f, "fax");
    QString rua = c.endereco + QStringLiteral(" Nº ") + c.numero;
    if (!c.complemento.trimmed().isEmpty()) rua += QStringLiteral(" - ") + c.complemento.trimmed();
    rua += QStringLiteral(" - ") + c.bairro;
    return {QStringLiteral("[") + c.fantasia + QStringLiteral("] ") + c.razaoSocial, rua,
            QStringLiteral("CEP: ") + c.cep + QStringLiteral(" - ") + c.cidade + QStringLiteral("/") + c.uf,
            QStringLiteral("TEL.: ") + c.fone + QStringLiteral("   FAX: ") + fax, QStringLiteral("E-MAIL: ") + c.email,
            QStringLiteral("CNPJ: ") + c.cnpj + QStringLiteral("      INSC.EST.: ") + c.inscEst};
}

// The report form of the document: the issuing branch with the movement's
// frame beside it, the recipient, the observations and the item titles in
// the title band; the item band (one or two lines) and the totals.
class TFormEstMovInternaRelat : public TFormRelat
{
public:
    // Lays out the title band from top to bottom, with y as the running position, then the item
    // and total bands. No item is read here: the calculated fields hold functions that fetch their
    // columns by name from the report's source, which the caller attaches afterwards. Those names
    // must match the columns declared in est_ImprimeMovInterna.
    TFormEstMovInternaRelat(const CabecalhoDoc &cab, bool locais, bool entrada)
    {
        int n = 0;
        // Adds one label to the title band. The counter gives each a distinct name (lblCab1,
        // lblCab2 and so on), and the returned pointer lets the caller adjust the frame or
        // alignment at once.
        const auto linha = [this, &n](const QString &texto, double x, double y, double w, bool negrito = false) {
            TControleRelat &c = Adiciona(bndTitulo, QStringLiteral("lblCab%1").arg(++n), TipoControleRelat::Rotulo, texto,
                                         QRectF(x, y, w, 4));
            c.quebra = false;
            if (negrito) c.fonte = RelFontePadrao(8, true);
            return &c;
        };
        double y = 11.5;
        linha(QStringLiteral("IDENTIFICAÇÃO DO ESTABELECIMENTO EMITENTE:"), 0, y, 115, true);
        // The right-hand frame has its own running position, starting level with the issuer's
        // heading. Each list advances before it prints, so the first entries of both sides stand
        // at 16.
        double yq = y;
        for (const QString &l : cab.emitente) linha(l, 0, y += 4.5, 115);
        // the movement's frame on the right, beside the issuer
        for (const QString &l : cab.quadro) linha(l, 120, yq += 4.5, 70)->moldura = true;
        // The next block starts below the taller side. Six issuer lines end at 38.5 and five frame
        // lines at 34, so the recipient's heading goes to 44.5.
        y = std::max(y, yq) + 6;
        linha(QStringLiteral("IDENTIFICAÇÃO DO DESTINATÁRIO:"), 0, y, 190, true);
        for (const QString &l : cab.destinatario) linha(l, 0, y += 4.5, 190);
        y += 6;
        linha(QStringLiteral("OBSERVAÇÕES:"), 0, y, 190, true);
        for (const QString &l : cab.observacoes) linha(l, 0, y += 4.5, 190);
        y += 6;
        // the item column titles
        const struct { const char *t; double x, w; bool direita; } titulos[] = {
            {"CÓDIGO", 0, 14, true},      {"DESCRIÇÃO", 15, 85, false}, {"UN.", 101, 8, false},
            {"QTDE.", 110, 22, true},     {"UNITÁRIO", 133, 24, true},  {"SUBTOTAL", 158, 30, true}};
        // The positions and widths of the titles repeat those of the item fields below; a column
        // moved in one place must be moved in the other.
        for (const auto &t : titulos) {
            TControleRelat *c = linha(QString::fromUtf8(t.t), t.x, y, t.w, true);
            if (t.direita) c->alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            // The QByteArray makes this a comparison of text; two plain char pointers would
            // compare addresses.
            if (QByteArray(t.t) == "UN.") c->alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
        }
        // Set only after the lists are laid out, because y now includes every variable line. The 5
        // covers the title row's height of 4 plus a small gap.
        bndTitulo.Height = y + 5;

        // Adds a calculated field to the item band. The default top puts it on the first line of
        // the item; fields passing 4.5 go on the second.
        auto campo = [this](const char *nome, double x, double w, bool direita, std::function<QString(const RelContexto &)> f,
                            double top = 0.5) -> TControleRelat & {
            TControleRelat &c = Adiciona(bndDetalhe, QString::fromLatin1(nome), TipoControleRelat::Calculado, QString(),
                                         QRectF(x, top, w, 4));
            c.calculo = std::move(f);
            if (direita)
                c.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            return c;
        };
        auto texto = [](const RelContexto &ctx, const char *col) { return ctx.valor(QString::fromLatin1(col)).toString(); };
        auto moeda = [](const RelContexto &ctx, const char *col) {
            return FormataNumeroMascara(kMascara, ctx.valor(QString::fromLatin1(col)).toDouble());
        };
        // The field functions capture the small helpers by value, since they are called when the
        // report runs, after the constructor's local variables are gone.
        campo("edtCodigo", 0, 14, true, [texto](const RelContexto &c) { return texto(c, "CODIGO"); });
        campo("edtNome", 15, 85, false, [texto](const RelContexto &c) { return texto(c, "NOME"); });
        campo("edtUn", 101, 8, false, [texto](const RelContexto &c) { return texto(c, "UN"); }).alinhamento =
            Qt::AlignHCenter | Qt::AlignVCenter;
        campo("edtQuant", 110, 22, true, [moeda](const RelContexto &c) { return moeda(c, "QUANT"); });
        campo("edtUnitario", 133, 24, true, [moeda](const RelContexto &c) { return moeda(c, "UNITARIO"); });
        campo("edtSubtotal", 158, 30, true, [moeda](const RelContexto &c) { return moeda(c, "SUBTOTAL"); });
        campo("edtCodBarGradeCor", 15, 40, false, [texto](const RelContexto &c) { return texto(c, "CODBARGRADECOR"); }, 4.5);
        if (locais) {
            // an entry takes in at its first location what left the second one
            campo("edtLocais", 60, 128, false, [texto, entrada](const RelContexto &c) {
                return entrada ? QStringLiteral("de ") + texto(c, "LOCDEP2") + QStringLiteral(" para ") + texto(c, "LOCDEP1")
                               : QStringLiteral("de ") + texto(c, "LOCDEP1") + QStringLiteral(" para ") + texto(c, "LOCDEP2");
            }, 4.5);
            bndDetalhe.Height = 9;
        } else {
            // Height 9 makes room for the second line, which spans 4.5 to 8.5. Without locations,
            // sizes or colours the band keeps to the first line, which ends at 4.5.
            bndDetalhe.Height = tConfig::Est_GradeCor() ? 9 : 5;
        }

        // Adds a bold total to the summary band. Each total finds its column's index by name, so
        // reordering the source's columns does not disturb it.
        auto soma = [this](const char *nome, double x, double w, std::function<QString(const RelContexto &)> f) {
            TControleRelat &c = Adiciona(bndSumario, QString::fromLatin1(nome), TipoControleRelat::Calculado, QString(),
                                         QRectF(x, 1, w, 4.5));
            c.calculo = std::move(f);
            c.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
            c.fonte = RelFontePadrao(8, true);
        };
        // Adds the quantities as printed, each in its line's own packaging unit: 2 boxes and 3
        // pieces total 5.
        soma("edtTotQuant", 90, 42, [](const RelContexto &c) {
            return FormataNumeroMascara(QStringLiteral("###,###,##0.0000"), c.soma(c.fonte->indiceColuna(QStringLiteral("QUANT"))));
        });
        soma("edtTotal", 133, 55, [](const RelContexto &c) {
            return FormataNumeroMascara(kMascara, c.soma(c.fonte->indiceColuna(QStringLiteral("SUBTOTAL"))));
        });
        // PESO already holds the weight of the whole line, so a plain sum is enough, with no
        // multiplication by quantity.
        soma("edtPeso", 0, 60, [](const RelContexto &c) {
            return QStringLiteral("Peso Bruto: ") +
                   FormataNumeroMascara(QStringLiteral("###,###,##0.000"), c.soma(c.fonte->indiceColuna(QStringLiteral("PESO")))) +
                   QStringLiteral("KG");
        });
        bndSumario.Height = 7;
    }
};

} // namespace

// Reads the header, then either hands the number to the label engine or builds the title band's
// texts, loads the grouped items into a memory source and shows the report. Person, salesperson,
// representative, user and branch are optional joins, so a movement without them still prints; the
// type is a required one, and a movement whose type does not exist is reported as not found.
void est_ImprimeMovInterna(int codigo)
{
    TQuery q;
    q.SetSQL(QStringLiteral(
        "SELECT m.movint, c.nome AS nometipo, c.ordemitens, c.relat, c.transf, rep.codigo AS codrep, rep.nome AS nomerep, "
        "m.emissao, m.dtstatus, m.tipo, m.codorigem, m.est, m.obs, v.codigo AS vendor, v.nome AS vendornome, "
        "p.codigo AS codpessoa, p.nome AS nomepessoa, m.coduser, u.nome AS nomeusuario, p.endereco, p.numero, p.bairro, "
        "cit.nome AS cidade, cit.uf, p.cep, p.cpfcgc, p.fone1, p.fone2, p.fax, p.email, f.nome AS filop "
        "FROM movintc m INNER JOIN movint c ON c.codigo = m.movint LEFT JOIN usuario u ON u.codigo = m.coduser "
        "LEFT JOIN cliente p ON p.codigo = m.resp LEFT JOIN cidades cit ON cit.codigo = p.municipio "
        "LEFT JOIN at_funario v ON v.codigo = m.vendor LEFT JOIN filiais f ON f.codigo = m.filop "
        "LEFT JOIN cliente rep ON rep.codigo = m.reptante WHERE m.codigo = :c"));
    q.Param(QStringLiteral("c"), codigo);
    q.Open();
    // The code below reads the row without testing again, so it counts on this call not returning.
    if (q.IsEmpty())
        MsgAlertaAborta(QStringLiteral("Não é possível emitir a listagem da Movimentação Interna nº %1.\nRegistro não encontrado.")
                            .arg(codigo, 4, 10, QLatin1Char('0')));

    const int relat = q.FieldByName(QStringLiteral("relat")).AsInteger();
    // relat is both the switch and the layout number: from 1 up the type prints labels and the
    // document is not built. The list of records is shared with the label engine, so it is emptied
    // first to keep numbers from an earlier run out.
    if (relat >= 1) {
        MsgStatusEscopo fecha;
        Etiq_ListaRegistros.clear();
        Etiq_ListaRegistros << lStr(6, QString::number(codigo));
        Etiq_Emite(relat, QStringLiteral("M"), 0, 0);
        return;
    }

    // Only E is an entry; any other value is treated as an exit in the title, the frame and the
    // direction of the locations.
    const bool entrada = txt(q, "tipo").toUpper() == QLatin1String("E");
    const bool transf = tConfig::EST_ESTOQUEDEPOSITO() && txt(q, "transf") == QLatin1String("1");
    const int origem = q.FieldByName(QStringLiteral("codorigem")).AsInteger();
    QString titulo = QStringLiteral("MOVIMENTAÇÃO INTERNA Nº %1").arg(codigo, 8, 10, QLatin1Char('0'));
    // The linked movement is named by its role: an entry shows it as the origin, an exit as the
    // destination. Number 123 prints as 00000123.
    if (origem > 0)
        titulo += QStringLiteral("  -  Nº MOV. %1: %2")
                      .arg(entrada ? QStringLiteral("ORIGEM") : QStringLiteral("DESTINO"))
                      .arg(origem, 8, 10, QLatin1Char('0'));

    CabecalhoDoc cab;
    cab.emitente = EmitenteDoc();
    if (!txt(q, "vendornome").isEmpty())
        cab.quadro << QStringLiteral("VENDEDOR: ") + txt(q, "vendornome");
    const QString rep = codigoNome(q, "codrep", "nomerep");
    if (!rep.isEmpty())
        cab.quadro << QStringLiteral("REPRESENTANTE: ") + rep;
    const QDateTime emissao = q.FieldByName(QStringLiteral("dtstatus")).AsDateTime();
    cab.quadro << QStringLiteral("EMISSÃO: ") + emissao.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    cab.quadro << QStringLiteral("OPERAÇÃO: ") + txt(q, "movint") + QStringLiteral(".") + txt(q, "nometipo");
    QString tipoTexto = entrada ? QStringLiteral("Entrada") : QStringLiteral("Saída");
    const QString est = txt(q, "est").toUpper();
    // D is the deposit and any other filled value is the shop; an empty one adds nothing.
    if (!est.isEmpty())
        tipoTexto += QStringLiteral(" - ") + (est == QLatin1String("D") ? QStringLiteral("Depósito") : QStringLiteral("Loja"));
    // Done before the branch name is appended, so that name keeps the letter case of its record.
    tipoTexto = tipoTexto.toUpper();
    if (!txt(q, "filop").isEmpty())
        tipoTexto += QStringLiteral(" - ") + txt(q, "filop");
    cab.quadro << tipoTexto;
    const QString pessoa = codigoNome(q, "codpessoa", "nomepessoa");
    // Without a person the recipient list stays empty, and the report prints that heading with no
    // lines under it.
    if (!pessoa.isEmpty()) {
        cab.destinatario << QStringLiteral("NOME: ") + pessoa;
        QString end = txt(q, "endereco");
        // Puts the separator only between parts that exist. With no number, "RUA A" and "CENTRO"
        // give "RUA A - CENTRO"; with no street, the text starts at the first part present.
        auto junta = [&end](const QString &sep, const QString &parte) {
            if (!parte.isEmpty())
                end += (end.isEmpty() ? QString() : sep) + parte;
        };
        junta(QStringLiteral(" Nº "), txt(q, "numero"));
        junta(QStringLiteral(" - "), txt(q, "bairro"));
        junta(QStringLiteral(" - "), txt(q, "cidade"));
        junta(QStringLiteral(" - "), txt(q, "uf"));
        cab.destinatario << QStringLiteral("END.: ") + end;
        cab.destinatario << QStringLiteral("CEP: ") + txt(q, "cep");
        const QString doc = txt(q, "cpfcgc");
        // Told apart by the count of digits, ignoring punctuation: 14 make a CNPJ, and any other
        // length, an empty document included, is labelled CPF.
        cab.destinatario << (soNumero(doc).size() == 14 ? QStringLiteral("CNPJ: ") : QStringLiteral("CPF: ")) + doc;
        cab.destinatario << QStringLiteral("FONE: ") +
                                (txt(q, "fone1") + QStringLiteral("   ") + txt(q, "fone2") + QStringLiteral("   ") + txt(q, "fax")).trimmed();
        cab.destinatario << QStringLiteral("E-MAIL: ") + txt(q, "email").toLower();
    }
    const QString obs = txt(q, "obs");
    // Each line of the note becomes a line of the title band. Trimming also removes the carriage
    // return left when the text uses Windows line ends.
    if (!obs.isEmpty())
        for (const QString &l : obs.split(u'\n'))
            cab.observacoes << l.trimmed();

    const QList<LinhaDoc> linhas = itensDoDocumento(codigo, txt(q, "ordemitens").toUpper() == QLatin1String("C"));
    // The names are what the report's fields look up, while the rows below are filled by position;
    // a new column must take the same place in both lists.
    RelFonteMemoria fonte({{QStringLiteral("CODIGO")}, {QStringLiteral("EAN")}, {QStringLiteral("UN")}, {QStringLiteral("NOME")},
                           {QStringLiteral("QUANT"), {}, 0, {}, RelFormato::Decimal, 4},
                           {QStringLiteral("PESO"), {}, 0, {}, RelFormato::Decimal, 4},
                           {QStringLiteral("UNITARIO"), {}, 0, {}, RelFormato::Moeda, 2},
                           {QStringLiteral("SUBTOTAL"), QStringLiteral("Subtotal"), 0, {}, RelFormato::Moeda, 2},
                           {QStringLiteral("LOCDEP1")}, {QStringLiteral("LOCDEP2")}, {QStringLiteral("CODBARGRADECOR")}});
    // The subtotal is rounded line by line before it enters the source, so the grand total is the
    // sum of the rounded subtotals: 3 at 0.3333 gives 0.9999 and enters as 1.00.
    for (const LinhaDoc &l : linhas)
        fonte.adicionaLinha({l.codigo, l.ean, l.un, l.nome, l.quant.toDouble(), l.peso.toDouble(), l.unitario.toDouble(),
                             (l.unitario * l.quant).rounded(2).toDouble(), l.loc1, l.loc2,
                             est_MontaCodBarGradeCor(l.codigo, l.grade, l.cor)});

    // The line with both locations needs the deposit and location-quantity settings on and a type
    // marked as a transfer.
    TFormEstMovInternaRelat relat2(cab, tConfig::EST_QUANTLOC() && transf, entrada);
    relat2.SetTitulo(titulo);
    // The report receives only the address of the source, which therefore has to outlive it. Being
    // declared earlier in this function, fonte is destroyed after relat2.
    relat2.SetFonte(&fonte);
    relat2.Visualizar();
}
