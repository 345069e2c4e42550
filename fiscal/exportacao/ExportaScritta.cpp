/*
 * Builds the text of the purchase export in memory, one QString per record, and writes it to disk
 * at the end. ExportaScritta checks the parameters, deletes the old file, runs the four blocks on
 * one tExportaScritta and saves its lines. The blocks share linhas_, and BlocoB also leaves the
 * supplier and product codes that BlocoK and BlocoM look up again, so running either before BlocoB
 * adds no records. Records are put together through tRegistroScritta, which checks the start
 * position of each field and sets numeroLongo_ when a number does not fit. That flag decides
 * whether a stopped export still writes a file.
 */
#include "fiscal/exportacao/ExportaScritta.h"

#include "bank_slips/BolTexto.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

// One record built field by field; each field names the position where it
// must start, so a slip in the layout shows at once.
class tRegistroScritta
{
public:
    // The code and the bar take positions 1 to 3, so the first field of a record starts at 4. The
    // record keeps a reference to the exporter, because fim() appends to its lines and num() sets
    // its flag.
    tRegistroScritta(tExportaScritta &g, const char *id) : g_(g), id_(QString::fromLatin1(id)) { s_ = id_ + u'|'; }

    // The other field methods all end here, so the position check covers them too. The text is
    // appended as it comes, without padding or cutting: a literal of the wrong length is noticed
    // at the next field, not at this one.
    tRegistroScritta &lit(int pos, const QString &t)
    {
        em(pos);
        s_ += t;
        return *this;
    }
    tRegistroScritta &txt(int pos, int largura, const QString &t) { return lit(pos, tExportaScritta::fStr(largura, t)); }
    tRegistroScritta &brancos(int pos, int largura) { return lit(pos, QString(largura, u' ')); }
    tRegistroScritta &zeros(int pos, int largura) { return lit(pos, QString(largura, u'0')); }
    // Writes the digits fNum returns, with no decimal separator: 25,00 with width 14 and 2
    // decimals becomes 00000000002500.
    tRegistroScritta &num(int pos, int largura, int casas, Currency valor, const char *campo)
    {
        QString n;
        if (!tExportaScritta::fNum(largura, casas, valor, n)) {
            // Set before Aviso, because ExportaScritta reads it in its catch to tell this stop
            // from the others.
            g_.numeroLongo_ = true;
            const QString v = casas == 0 ? fCurrStr(4, valor) : CurrToStr2(casas, valor);
            Aviso(QStringLiteral("O valor %1 do campo \"%2\" do registro %3 não cabe em %4 posições.\nA exportação foi interrompida.")
                      .arg(v, QString::fromUtf8(campo), id_)
                      .arg(largura));
        }
        return lit(pos, n);
    }
    // The entry document of B1 and B2: "E", model, series, number and the
    // supplier's CPF/CNPJ, positions 4 to 35.
    tRegistroScritta &documento(const QString &modelo, const QString &serie, Currency numero, const QString &cnpj)
    {
        return lit(4, QStringLiteral("E"))
            .txt(5, 3, modelo)
            .txt(8, 3, serie)
            .brancos(11, 2)
            .num(13, 9, 0, numero, "número do documento")
            .txt(22, 14, cnpj);
    }
    // Nothing reaches the exporter before this call. A chain that ends without it, or that is
    // broken off by an exception, adds no line, so the list holds finished records.
    void fim() { g_.linhas_ << s_; }

private:
    void em(int pos) const
    {
        // Positions count from 1, so the next free one is the length plus 1: after "A0|" the
        // length is 3 and the next field must name 4. A mismatch is an error in the layout code
        // rather than in the data, hence the logic_error.
        if (s_.size() + 1 != pos)
            throw std::logic_error(QStringLiteral("registro %1: campo na posição %2, esperado em %3").arg(id_).arg(s_.size() + 1).arg(pos).toStdString());
    }
    tExportaScritta &g_;
    QString id_;
    QString s_;
};

namespace {

QString Campo(const TQuery &q, const char *nome) { return q.FieldByName(QString::fromLatin1(nome)).AsString().trimmed(); }
Currency Valor(const TQuery &q, const char *nome) { return q.FieldByName(QString::fromLatin1(nome)).AsCurrency(); }

// Model of the entry-ledger species.
QString Modelo(const QString &especie)
{
    // The query in BlocoB admits just the species 01, 1B, 04 and 55, which are all mapped here. A
    // species added to that query without a line here would go out under its own code.
    if (especie == QLatin1String("01") || especie == QLatin1String("1B")) return QStringLiteral("NF");
    if (especie == QLatin1String("04")) return QStringLiteral("NFP");
    if (especie == QLatin1String("55")) return QStringLiteral("NE");
    return especie;
}

// A number given as text (digits only), for a numeric field.
Currency Inteiro(const QString &digitos)
{
    // Text without a digit, or digits that do not convert, give zero, so the field is filled with
    // zeros instead of stopping the export. An address number "S/N" comes out as 000000 in A1.
    const QString d = soNumero(digitos);
    return d.isEmpty() ? Currency() : Currency::fromDecimalText(d).value_or(Currency());
}

} // namespace

tExportaScritta::tExportaScritta(const tScrittaParametros &p) : p_(p)
{
    // Fixed once for the whole run, so A0 and every B1 carry the same date even if the export runs
    // past midnight. It also guarantees a valid time for fHora.
    if (!p_.agora.isValid()) p_.agora = QDateTime::currentDateTime();
}

QString tExportaScritta::fStr(int largura, const QString &texto) { return texto.trimmed().left(largura).leftJustified(largura, u' '); }

bool tExportaScritta::fNum(int largura, int casas, Currency valor, QString &saida)
{
    QString d;
    // Four decimals are written first and the spare zeros then removed: 17.5000 becomes 17.5 and
    // then 175. The test for the point keeps the zeros of a whole number: 100.0000 loses its
    // decimals and the point, and stays 100.
    if (casas == 0) {
        d = valor.toDecimalText(4);
        if (d.contains(u'.')) {
            while (d.endsWith(u'0')) d.chop(1);
            if (d.endsWith(u'.')) d.chop(1);
        }
    } else {
        d = valor.rounded(casas).toDecimalText(casas);
    }
    d = soNumero(d);
    // The length is tested after the point and sign are gone, so they take no room in the field.
    // On false, saida is left as the caller passed it.
    if (d.size() > largura) return false;
    saida = d.rightJustified(largura, u'0');
    return true;
}

// Eight zeros for an invalid date keep the width, so the fields after it stay in place.
QString tExportaScritta::fDate(const QDate &data) { return data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QString(8, u'0'); }

// Has no filler for an invalid time: the text would be empty and the next field would fail its
// position check. The constructor makes sure that p_.agora is valid.
QString tExportaScritta::fHora(const QTime &hora) { return hora.toString(QStringLiteral("hhmmss")); }

void tExportaScritta::BlocoA()
{
    status(QStringLiteral("Iniciando Bloco A..."));
    tRegistroScritta(*this, "A0")
        .lit(4, fDate(p_.agora.date()))
        .lit(12, fHora(p_.agora.time()))
        .lit(18, fDate(p_.inicio))
        .lit(26, fDate(p_.fim))
        .txt(34, 40, SessaoAtual().nomeUsuario)
        .fim();
    const tContribuinte &c = SessaoAtual().contribuinte;
    tRegistroScritta(*this, "A1")
        .num(4, 8, 0, c.GetCodFilial(), "filial")
        .txt(12, 70, c.GetRazaoSocial())
        .txt(82, 40, c.GetEndereco())
        .num(122, 6, 0, Inteiro(c.GetNumero()), "número")
        .txt(128, 20, c.GetComplemento())
        .txt(148, 20, c.GetBairro())
        .txt(168, 20, c.GetCidade())
        .txt(188, 2, c.GetUF())
        .num(190, 8, 0, Inteiro(c.GetCEP()), "CEP")
        .txt(198, 18, soNumero(c.GetCNPJ()))
        .txt(216, 14, soNumero(c.GetInscEst()))
        .txt(230, 14, soNumero(c.GetInscMunicipal()))
        .num(244, 8, 0, c.GetIBGE(), "município")
        .fim();
}

void tExportaScritta::BlocoB()
{
    status(QStringLiteral("Iniciando Bloco B..."));
    TQuery q;
    // One row per item, with the receipt's data repeated on it. The inner joins leave out a
    // receipt without items or without a matching ledger entry, while the left join keeps one
    // whose supplier is not registered. The order matters: the rows of a receipt must be adjacent
    // for the grouping below, and within it the lowest cfop_dest comes first.
    SQL_Consulta(QStringLiteral(
                     "SELECT c.codigo AS compra, c.fornec AS fornec, c.desconto AS descontoc, c.dtentrada AS dtentrada, "
                     "c.chavenfe AS chave, f.cpfcgc AS cpfcgc, r.especie AS especie, r.serie AS serie, r.numero AS numero, "
                     "r.dtemissao AS emissao, i.codprod AS codprod, i.quant AS quant, COALESCE(i.fator, 1) AS fator, "
                     "i.unitario AS unitario, i.frete AS frete, i.desconto AS desconto, i.outros AS outros, i.vipi AS vipi, "
                     "i.basecalc AS basecalc, i.icms AS icms, i.codre AS codre, i.basest AS basest, i.aliqst AS aliqst, "
                     "i.cfop_dest AS cfop FROM compra c INNER JOIN icompra i ON i.codigo = c.codigo "
                     "INNER JOIN fc_rege r ON r.codvinculado = c.codigo AND r.especie IN ('01', '1B', '04', '55') "
                     "LEFT JOIN cliente f ON f.codigo = c.fornec WHERE c.codfil = :f AND c.posicao = 'F' "
                     "AND c.dtentrada BETWEEN :d1 AND :d2 ORDER BY c.dtentrada, c.codigo, i.cfop_dest, i.seq"),
                 {{QStringLiteral("f"), SessaoAtual().codFilial},
                  {QStringLiteral("d1"), QDateTime(p_.inicio, QTime(0, 0))},
                  {QStringLiteral("d2"), QDateTime(p_.fim, QTime(23, 59, 59))}},
                 &q);
    while (!q.Eof()) {
        const int compra = q.FieldByName(QStringLiteral("compra")).AsInteger();
        const QString modelo = Modelo(Campo(q, "especie"));
        const QString chave = modelo == QLatin1String("NE") ? soNumero(Campo(q, "chave")) : QString();
        // An electronic invoice's access key has 44 digits, with the document number in digits 26
        // to 34, hence mid(25, 9). A key of another length is not used: the number then comes from
        // the ledger and the key field of B1 stays blank.
        const bool comChave = chave.size() == 44;
        const Currency numero = comChave ? Inteiro(chave.mid(25, 9)) : Valor(q, "numero");
        const QString serie = Campo(q, "serie");
        const QString cnpj = soNumero(Campo(q, "cpfcgc"));
        status(QStringLiteral("Bloco B - ") + modelo + u'-' + QString::number(numero.toInt()).rightJustified(6, u'0') + QStringLiteral(" ..."));
        // Written from the receipt's first row, so its CFOP is that of the first item in the
        // query's order. The discount here is an amount taken as stored, unlike the item discount
        // in B2, which is a percentage.
        tRegistroScritta(*this, "B1")
            .documento(modelo, serie, numero, cnpj)
            .brancos(36, 6)
            .lit(42, fDate(q.FieldByName(QStringLiteral("emissao")).AsDate()))
            .lit(50, fDate(q.FieldByName(QStringLiteral("dtentrada")).AsDate()))
            .txt(58, 8, Campo(q, "cfop"))
            .brancos(66, 8)
            .lit(74, QStringLiteral("N00000"))
            .brancos(80, 83)
            .num(163, 14, 2, Valor(q, "descontoc"), "desconto")
            .brancos(177, 11)
            .zeros(188, 14)
            .brancos(202, 58)
            .zeros(260, 10)
            .lit(270, fDate(p_.agora.date()))
            .lit(278, QStringLiteral("000N0 N"))
            .brancos(285, 130)
            .zeros(415, 5)
            .brancos(420, 12)
            .lit(432, QStringLiteral("0"))
            .txt(433, 44, comChave ? chave : QString())
            .lit(477, QStringLiteral("02"))
            .fim();
        const int fornec = q.FieldByName(QStringLiteral("fornec")).AsInteger();
        // The check keeps a supplier with several receipts from getting repeated K records.
        // Products are handled the same way for block M.
        if (!fornecedores_.contains(fornec)) fornecedores_ << fornec;
        // Starts on the row that B1 was just built from, so that row's item is not skipped. This
        // loop makes the only call to Next(): when it ends, the query is on the first row of the
        // next receipt or at the end, which is what the outer loop expects.
        for (; !q.Eof() && q.FieldByName(QStringLiteral("compra")).AsInteger() == compra; q.Next()) {
            const int produto = q.FieldByName(QStringLiteral("codprod")).AsInteger();
            if (!produtos_.contains(produto)) produtos_ << produto;
            const Currency quant = Valor(q, "quant");
            // Rounded to cents before the discount is taken from it. The value uses quant as
            // bought, while the quantity field is multiplied by fator: quant 10, fator 12 and
            // unitario 2,50 give a quantity of 120,000 and a value of 25,00, and a desconto of 10
            // then gives 2,50.
            const Currency valorItem = (quant * Valor(q, "unitario")).rounded(2);
            // Zeroing both base and rate also makes the ICMS amount zero, since it is calculated
            // from them below: base 1000,00 at 18 gives 180,00. The ST base and amount are not
            // affected by this test.
            const bool semIcms = Campo(q, "codre") == QLatin1String("2");
            const Currency base = semIcms ? Currency() : Valor(q, "basecalc");
            const Currency aliq = semIcms ? Currency() : Valor(q, "icms");
            const Currency basest = Valor(q, "basest");
            tRegistroScritta(*this, "B2")
                .documento(modelo, serie, numero, cnpj)
                .txt(36, 8, Campo(q, "cfop"))
                .txt(44, 13, QString::number(produto))
                .brancos(57, 50)
                .num(107, 14, 3, quant * Valor(q, "fator"), "quantidade")
                .zeros(121, 21)
                .num(142, 14, 2, valorItem, "valor do item")
                .num(156, 14, 2, Valor(q, "frete"), "frete")
                .zeros(170, 14)
                .num(184, 14, 2, (valorItem * Valor(q, "desconto") / Currency(100)).rounded(2), "desconto do item")
                .num(198, 14, 2, Valor(q, "outros"), "outras despesas")
                .brancos(212, 52)
                .num(264, 14, 2, Valor(q, "vipi"), "IPI")
                .num(278, 5, 2, aliq, "alíquota do ICMS")
                .zeros(283, 19)
                .num(302, 14, 2, base, "base do ICMS")
                .num(316, 14, 2, (base * aliq / Currency(100)).rounded(2), "ICMS")
                .zeros(330, 14)
                .lit(344, QStringLiteral("00"))
                .zeros(346, 10)
                .num(356, 14, 2, basest, "base do ICMS ST")
                .num(370, 14, 2, (basest * Valor(q, "aliqst") / Currency(100)).rounded(2), "ICMS ST")
                .zeros(384, 56)
                .brancos(440, 5)
                .zeros(445, 33)
                .brancos(478, 20)
                .zeros(498, 14)
                .brancos(512, 36)
                .zeros(548, 70)
                .fim();
        }
    }
}

void tExportaScritta::BlocoK()
{
    status(QStringLiteral("Construindo Bloco K..."));
    TQuery q;
    for (int codigo : fornecedores_) {
        status(QStringLiteral("Construindo Bloco K ( Cód. %1 ) ...").arg(codigo));
        // A supplier code with no row in cliente is passed over, so its receipts stay in block B
        // without a K1.
        if (SQL_Consulta(QStringLiteral("SELECT c.cpfcgc, c.nome, c.inscestrg, c.endereco, c.bairro, d.nome AS cidade, d.ibge, d.uf, "
                                        "c.cep, c.email, c.fone1, c.fone2, c.fax, c.contato FROM cliente c "
                                        "LEFT JOIN cidades d ON d.codigo = c.municipio WHERE c.codigo = :c"),
                         {{QStringLiteral("c"), codigo}}, &q) == 0)
            continue;
        // Repeated in K1, K2 and K3 to tie them together. It is a text field, so an 11-digit CPF
        // is followed by three blanks, not preceded by zeros. K1 also carries the number as
        // registered, punctuation included, at position 78.
        const QString doc = soNumero(Campo(q, "cpfcgc"));
        tRegistroScritta(*this, "K1")
            .txt(4, 14, doc)
            .txt(18, 60, Campo(q, "nome"))
            .txt(78, 18, Campo(q, "cpfcgc"))
            .txt(96, 14, soNumero(Campo(q, "inscestrg")))
            .brancos(110, 14)
            .zeros(124, 14)
            .txt(138, 70, Campo(q, "endereco"))
            .txt(208, 40, Campo(q, "bairro"))
            .txt(248, 40, Campo(q, "cidade"))
            .num(288, 8, 0, Valor(q, "ibge"), "município")
            .txt(296, 2, Campo(q, "uf"))
            .num(298, 8, 0, Inteiro(Campo(q, "cep")), "CEP")
            .brancos(306, 32)
            .lit(338, QStringLiteral("0001058"))
            .txt(345, 100, Campo(q, "email").toLower())
            .brancos(445, 9)
            .fim();
        // Each number with at least one digit gets its own K2, so a supplier may have from none to
        // three. The second member is the type written at position 62.
        const struct { const char *campo; const char *tipo; } fones[] = {{"fone1", "1"}, {"fone2", "1"}, {"fax", "3"}};
        for (const auto &f : fones) {
            const QString digitos = soNumero(Campo(q, f.campo));
            if (digitos.isEmpty()) continue;
            tRegistroScritta(*this, "K2")
                .txt(4, 14, doc)
                .txt(18, 18, digitos)
                .brancos(36, 26)
                .lit(62, QString::fromLatin1(f.tipo))
                .fim();
        }
        if (!Campo(q, "contato").isEmpty())
            tRegistroScritta(*this, "K3").txt(4, 14, doc).txt(18, 30, Campo(q, "contato")).brancos(48, 28).lit(76, QStringLiteral("M")).fim();
    }
}

void tExportaScritta::BlocoM()
{
    status(QStringLiteral("Construindo Bloco M..."));
    // Two queries are needed: q stays on the product's row while c runs the barcode and balance
    // lookups, and M1 still reads q after the barcode search.
    TQuery q, c;
    const QString sql = QStringLiteral("SELECT e.nome, e.pesol, e.pesob, e.custo, e.lucro, e.venda, e.codncm, e.estgen, e.icms_sai, e.un, "
                                       "a.valor AS aliq, p.saida AS cstpis FROM %1 e LEFT JOIN aliquota a ON a.codigo = e.aliquota "
                                       "LEFT JOIN piscof p ON p.codigo = e.piscof WHERE e.codigo = :c")
                            .arg(SQL_TabelaEstoque());
    // the balance of the product's last store line and of its last deposit
    // line before the start, each counted only when above 0
    const QString saldo = QStringLiteral("SELECT r.saldo FROM razaloja r WHERE r.chavepri = (SELECT MAX(x.chavepri) FROM razaloja x "
                                         "WHERE x.codigo = :c AND x.codfil = :f AND x.data < :d AND COALESCE(x.tipo, 'L') = :t)");
    for (int codigo : produtos_) {
        status(QStringLiteral("Construindo Bloco M ( Cód. %1 ) ...").arg(codigo));
        if (SQL_Consulta(sql, {{QStringLiteral("c"), codigo}}, &q) == 0) continue;
        const QString sit = Campo(q, "icms_sai").toUpper();
        QString cst;
        // The code must have three characters, because M1 places it at 149 and continues at 152.
        // An unknown situation stops here, before the product's M1 is built; numeroLongo_ is still
        // false, so ExportaScritta saves the lines gathered so far.
        if (sit == QLatin1String("T")) cst = QStringLiteral("000");
        else if (sit == QLatin1String("I")) cst = QStringLiteral("040");
        else if (sit == QLatin1String("N")) cst = QStringLiteral("041");
        else if (sit == QLatin1String("F")) cst = QStringLiteral("060");
        else Aviso(QStringLiteral("CST do item cód. %1 não tratado: '%2'.").arg(codigo).arg(Campo(q, "icms_sai")));
        QString ean;
        // Takes the first code, in text order, with 8, 13 or 14 characters; other lengths and
        // codes starting with F are passed over. With no match, ean stays empty and the field is
        // thirteen zeros. An 8-digit code gets five zeros in front.
        SQL_Consulta(QStringLiteral("SELECT ean FROM estcod WHERE codigo = :c AND ean NOT LIKE 'F%' ORDER BY ean"), {{QStringLiteral("c"), codigo}}, &c);
        for (; !c.Eof(); c.Next()) {
            const QString e = Campo(c, "ean");
            if (e.size() == 8 || e.size() == 13 || e.size() == 14) {
                ean = e;
                break;
            }
        }
        // Some fields are narrow and limit the data: the margin has 5 digits with 2 decimals, so
        // 999,99 fits, but 1000,00 needs six digits and stops the export. The genre has room for
        // one digit.
        tRegistroScritta(*this, "M1")
            .txt(4, 13, QString::number(codigo))
            .num(17, 13, 0, Inteiro(ean), "código de barras")
            .txt(30, 50, Campo(q, "nome"))
            .num(80, 8, 3, Valor(q, "pesol"), "peso líquido")
            .num(88, 8, 3, Valor(q, "pesob"), "peso bruto")
            .brancos(96, 3)
            .num(99, 14, 3, Valor(q, "custo"), "custo")
            .num(113, 5, 2, Valor(q, "lucro"), "margem")
            .num(118, 14, 3, Valor(q, "venda"), "preço de venda")
            .num(132, 8, 0, Inteiro(Campo(q, "codncm")), "NCM")
            .zeros(140, 5)
            .lit(145, QStringLiteral("000"))
            .num(148, 1, 0, Valor(q, "estgen"), "gênero")
            .lit(149, cst)
            .zeros(152, 5)
            .num(157, 5, 0, Valor(q, "aliq"), "alíquota do ICMS")
            .zeros(162, 19)
            .brancos(181, 5)
            .zeros(186, 14)
            .lit(200, QStringLiteral("00"))
            .zeros(202, 14)
            .lit(216, QStringLiteral("0 "))
            .zeros(218, 14)
            .brancos(232, 28)
            .txt(260, 6, Campo(q, "un"))
            .zeros(266, 10)
            .txt(276, 2, Campo(q, "cstpis"))
            .zeros(278, 10)
            .brancos(288, 3)
            .zeros(291, 32)
            .brancos(323, 16)
            .lit(339, QStringLiteral("0000"))
            .brancos(343, 60)
            .fim();
        // Negative balances are dropped one by one, not netted: 12 in the store and -3 in the
        // deposit give 12, not 9. A line with no tipo counts as store. Movements on the start day
        // itself are left out, as the balance is the one before that day.
        Currency inicial;
        for (const char *tipo : {"L", "D"}) {
            if (SQL_Consulta(saldo, {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), SessaoAtual().codFilial},
                                     {QStringLiteral("d"), QDateTime(p_.inicio, QTime(0, 0))}, {QStringLiteral("t"), QString::fromLatin1(tipo)}},
                             &c) > 0) {
                const Currency s = Valor(c, "saldo");
                if (s > Currency()) inicial = inicial + s;
            }
        }
        // A product with no positive balance gets its M1 but no M2. A balance of 12 is written as
        // 000000000012000, with three decimals.
        if (inicial > Currency())
            tRegistroScritta(*this, "M2")
                .txt(4, 13, QString::number(codigo))
                .lit(17, QStringLiteral("001"))
                .num(20, 15, 3, inicial, "estoque inicial")
                .zeros(35, 30)
                .fim();
    }
}

void ValidaParametrosScritta(const tScrittaParametros &p)
{
    // Equal dates pass and export a single day.
    if (p.inicio > p.fim) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    const QFileInfo f(p.arquivo);
    // The folder must already exist, since nothing here creates it. A path that names a folder
    // instead of a file is refused too.
    if (p.arquivo.trimmed().isEmpty() || !f.absoluteDir().exists() || f.isDir())
        Aviso(QStringLiteral("Pasta informada para o arquivo é inválida."));
}

void ExportaScritta(const tScrittaParametros &p, const std::function<void(const QString &)> &aoStatus)
{
    // Must come before the old file is removed, so that wrong parameters leave the previous export
    // in place.
    ValidaParametrosScritta(p);
    tExportaScritta g(p);
    g.aoStatus = aoStatus;
    auto status = [&](const QString &t) { if (aoStatus) aoStatus(t); };
    status(QStringLiteral("Verificando disponibilidade do arquivo informado..."));
    // Removed before any block runs, so a file that cannot be replaced is reported before the
    // queries. It is also why a number that does not fit leaves no file at all, not even the
    // earlier one.
    if (QFile::exists(p.arquivo) && !QFile::remove(p.arquivo))
        Aviso(QStringLiteral("Não foi possível substituir o arquivo ") + p.arquivo + QStringLiteral("."));
    // Used both for a finished export and for a stopped one. QSaveFile writes to a temporary file
    // and puts it in place on commit(), so a failed write does not leave half a file under the
    // final name.
    auto grava = [&] {
        QSaveFile f(p.arquivo);
        const QByteArray b = LinhasParaArquivo(g.Linhas());
        if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size() || !f.commit())
            Aviso(QStringLiteral("Não foi possível gravar o arquivo ") + p.arquivo + QStringLiteral("."));
    };
    try {
        g.BlocoA();
        g.BlocoB();
        g.BlocoK();
        g.BlocoM();
    } catch (const EAbort &) {
        // a number that does not fit leaves no file; any other stop keeps
        // what was built
        if (!g.NumeroLongo()) grava();
        // Passed on even when the partial file was saved, so the caller still learns that the
        // export did not finish.
        throw;
    }
    grava();
    // Clears the status text. It is reached only after a complete export, so a stopped one leaves
    // its last step showing.
    status(QString());
}
