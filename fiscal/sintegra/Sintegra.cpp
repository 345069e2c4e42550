// Record lines are concatenated with one allocation each.
#define QT_USE_QSTRINGBUILDER

#include "fiscal/sintegra/Sintegra.h"

#include "fiscal/nfe/Tributos.h"
#include "stock/posting/Inventario.h"

#include "bank_slips/BolTexto.h"
#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/LeitorSql.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <algorithm>
#include <tuple>

namespace {

// These lists are pasted inside IN (...), hence the quotes in the text. r50 and r54Entradas share
// the first one, so that the incoming notes and their items are chosen by the same species. The
// two lists have no species in common, so an entry goes to record 50 or to record 70, not to both.
const QString kEspeciesDocumento = QStringLiteral("'NF', '01', '1B', '04', '06', '21', '22', '55'");
const QString kEspeciesFrete = QStringLiteral("'07', '08', '8B', '09', '10', '11', '26', '27', '57'");

// The fields of a query's rows by name, each name looked up once: the
// writers read a dozen fields of every one of hundreds of thousands of rows.
class Leitor
{
public:
    explicit Leitor(const TDataSet &q) : q_(q) {}
    // Returns the field itself, not a copy of its value, so what it reads follows the dataset's
    // current row. The loops can therefore keep one Leitor while they call q.Next().
    const TField &operator()(const char *nome)
    {
        // The comparison is between pointers, not texts, which is what makes it cheap. The same
        // name at another address merely costs one more lookup and one more entry. Because the
        // pointer is stored, the callers have to pass string literals and not a temporary buffer.
        for (const auto &[n, f] : campos_)
            if (n == nome) return *f;
        const TField *f = &q_.FieldByName(QString::fromLatin1(nome));
        campos_.push_back({nome, f});
        return *f;
    }

private:
    const TDataSet &q_;
    std::vector<std::pair<const char *, const TField *>> campos_;
};

// The same over rows kept in memory (tLinhasSql), for the longest reads:
// each getter gives what the dataset's field gives for the same row.
class LeitorLinhas
{
public:
    explicit LeitorLinhas(const tLinhasSql &l) : l_(l) {}
    bool Eof() const { return linha_ >= l_.Linhas(); }
    void Next() { ++linha_; }

    // One cell of the rows, fixed when it is asked for: it carries its own row number, so a later
    // Next() does not move it. A negative column yields an empty text, zero or an invalid date
    // instead of reading the rows. It refers to the rows, which must outlive it.
    struct Campo
    {
        const tLinhasSql &l;
        int linha, coluna;
        QString AsString() const { return coluna < 0 ? QString() : l.Texto(linha, coluna); }
        Currency AsCurrency() const { return coluna < 0 ? Currency() : l.Moeda(linha, coluna); }
        qint64 AsLargeInt() const { return coluna < 0 ? 0 : l.Inteiro(linha, coluna); }
        QDateTime AsDateTime() const { return coluna < 0 ? QDateTime() : l.DataHora(linha, coluna); }
    };
    Campo operator()(const char *nome)
    {
        // Column positions are remembered by the address of the name, as in Leitor, and stay good
        // for the whole read because they do not depend on the row. A negative position is
        // remembered too, so an absent name is not searched for again on the next row.
        for (const auto &[n, c] : colunas_)
            if (n == nome) return {l_, linha_, c};
        const int c = l_.Coluna(QString::fromLatin1(nome));
        colunas_.push_back({nome, c});
        return {l_, linha_, c};
    }

private:
    const tLinhasSql &l_;
    int linha_ = 0;
    std::vector<std::pair<const char *, int>> colunas_;
};

// These four helpers accept either reader, as both answer q(name) with something that has the same
// getters. This lets one line writer serve a dataset and rows in memory alike.
template <class L> QString campo(L &q, const char *nome) { return q(nome).AsString(); }
template <class L> Currency valor(L &q, const char *nome) { return q(nome).AsCurrency(); }
template <class L> qint64 inteiro(L &q, const char *nome) { return q(nome).AsLargeInt(); }
template <class L> QDate data(L &q, const char *nome) { return q(nome).AsDateTime().date(); }

// The queries compare with >= and <=, so a period needs both ends of the day. With the end at
// 23:59:59, a note entered on the last day at 18:40 is inside; with the end at midnight it would
// be left out.
QDateTime inicioDoDia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
QDateTime fimDoDia(const QDate &d) { return QDateTime(d, QTime(23, 59, 59)); }

// The model of an entry: its species, "NF" and "1B" being model 01.
QString modeloEntrada(const QString &especie)
{
    // Case and outer blanks are ignored: " nf" gives "01", while "55" comes back as "55".
    // r54Entradas passes the first two characters of the purchase's reference through here too,
    // which keeps the model equal in records 50 and 54.
    const QString e = especie.trimmed().toUpper();
    return (e == QLatin1String("NF") || e == QLatin1String("1B")) ? QStringLiteral("01") : e;
}

// A document number field: the number's last six digits. Stored numbers are
// integers; a text that holds none stops the run.
qint64 numeroDocumento(const QString &texto)
{
    // The whole trimmed text has to be an integer, so an empty number is refused as well. The
    // value comes back complete; the cut to six digits happens in Numero, where 1234567 becomes
    // 234567.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok) Aviso(QStringLiteral("Número de documento inválido: '%1'.").arg(texto.trimmed()));
    return n;
}

// A participant as the record-50 queries read it.
template <class L> tSintegra::Participante participanteDe(L &q, bool comSite)
{
    tSintegra::Participante p;
    p.cpfCgc = campo(q, "cpfcgc");
    p.nome = campo(q, "nome");
    p.endereco = campo(q, "endereco");
    p.numero = campo(q, "numend");
    p.complemento = campo(q, "complem");
    p.cep = campo(q, "cep");
    p.bairro = campo(q, "bairro");
    p.cidade = campo(q, "cidade");
    p.uf = campo(q, "uf");
    p.fone = campo(q, "fone1");
    p.fax = campo(q, "fax");
    p.email = campo(q, "email");
    // The query for outgoing notes selects no site column, so that field is read for entries alone
    // and stays empty for the others.
    if (comSite) p.site = campo(q, "site");
    p.inscEst = campo(q, "inscestrg");
    p.ibge = int(inteiro(q, "ibge"));
    return p;
}

} // namespace

// ---------------------------------------------------------------- field conventions

QString tSintegra::fData(const QDate &d)
{
    // A missing date still has to occupy its eight positions, hence the zeros. A valid one is
    // written year first: 5 March 2024 gives 20240305.
    if (!d.isValid()) return QStringLiteral("00000000");
    return QString::number(d.year()).rightJustified(4, u'0') + QString::number(d.month()).rightJustified(2, u'0') +
           QString::number(d.day()).rightJustified(2, u'0');
}

// isDigit() also accepts the digits of other scripts, and the test below 128 leaves those out.
// What remains is plain 0 to 9, which the numeric fields and toLongLong() can take.
QString tSintegra::Digitos(const QString &texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit() && c.unicode() < 128) d += c;
    return d;
}

// Leading zeros are removed first, then zeros are put back up to 14 positions, so a number stored
// with or without them gives the same text: "0123" and "123" both become eleven zeros and "123".
// No digits at all gives 14 zeros, and beyond 14 digits the last 14 are kept.
QString tSintegra::fCpfCgc(const QString &texto)
{
    QString d = Digitos(texto);
    while (d.startsWith(u'0')) d.remove(0, 1);
    return Numero(0, 14).left(14 - std::min<qsizetype>(14, d.size())) + d.right(14);
}

// Blank and "ISENTO" in either case both give ISENTO. Other text is reduced to its digits, so
// 12.345-6 becomes 123456. The result has no fixed width; the callers pad it to 14 with rStr.
QString tSintegra::fInscEst(const QString &texto)
{
    const QString t = texto.trimmed().toUpper();
    if (t.isEmpty() || t == QLatin1String("ISENTO")) return QStringLiteral("ISENTO");
    return Digitos(t);
}

// Holds the column width whatever the value. The sign is dropped, short numbers get zeros on the
// left and long ones lose their leading digits: with width 4, 37 gives 0037 and 12345 gives 2345.
QString tSintegra::Numero(qint64 v, int largura)
{
    const QString t = QString::number(v < 0 ? -v : v);
    if (t.size() >= largura) return t.right(largura);
    return QString(largura - t.size(), u'0') + t;
}

// raw() counts ten-thousandths, so dividing the rounded value by 100 leaves cents: 12.34 has raw
// 123400 and is written as 1234 after its zeros. Quantidade keeps three decimals by dividing by
// 10, so 1.5 becomes 1500. Taxa turns 18 percent into 1800. The decimal point is implied by the
// position and is not written.
QString tSintegra::Centavos(Currency v, int largura) { return Numero(v.rounded(2).raw() / 100, largura); }
QString tSintegra::Quantidade(Currency v, int largura) { return Numero(v.rounded(3).raw() / 10, largura); }
QString tSintegra::Taxa(Currency v, int largura) { return Numero(v.rounded(2).raw() / 100, largura); }
QString tSintegra::Texto(const QString &texto, int largura) { return rStr(largura, texto.trimmed()); }

// ---------------------------------------------------------------- the run

tSintegra::tSintegra(const tSintegraParametros &parametros) : p_(parametros)
{
    // The branch is read once, when the object is built, and is the :f of the record queries, so
    // one run stays on one branch.
    filial_ = SessaoAtual().codFilial;
}

QStringList tSintegra::r10()
{
    const Sessao &s = SessaoAtual();
    const tContribuinte::Dados &c = s.contribuinte.dados();
    QString cnpj, ie, nome, cidade, uf, fone;
    // The taxpayer's data is taken as a block: with its CNPJ filled in, the name, city, state and
    // phone all come from there, and otherwise from the company's configuration. The two sources
    // are not mixed field by field, apart from the state registration below.
    if (!c.cnpj.trimmed().isEmpty()) {
        cnpj = c.cnpj;
        ie = c.inscEst;
        nome = c.razaoSocial;
        cidade = c.cidade;
        uf = c.uf;
        fone = c.fone;
    } else {
        cnpj = s.cnpjEmpresa;
        nome = LeConfig(QStringLiteral("RazaoSocial"));
        cidade = LeConfig(QStringLiteral("CIDADE"));
        uf = LeConfig(QStringLiteral("ESTADO")).toUpper();
        fone = LeConfig(QStringLiteral("FONE"));
    }
    // The configuration branch leaves ie empty on purpose of this line, which also covers a
    // taxpayer registered without a state registration.
    if (ie.trimmed().isEmpty()) ie = LeConfig(QStringLiteral("InscEst"));
    if (cnpj.trimmed().isEmpty()) cnpj = s.cnpjEmpresa;
    // the CNPJ fills its 14 positions (zeros on the left), or every later
    // field would shift
    cnpj_ = fCpfCgc(cnpj);
    // cnpj_ and inscEst_ are kept in members because r90 repeats them in the closing record. This
    // makes r10 a step that has to run before r90.
    inscEst_ = Digitos(ie);
    // The pieces add up to 126 positions, the length that the other record lines share. With the
    // string builder on, + yields an expression and not a QString, so the explicit QString(...) is
    // needed before left(). The phone is filled with zeros on the right and then cut: 114004
    // becomes 1140040000.
    const QString linha = QStringLiteral("10") + cnpj_ + rStr(14, inscEst_) + Texto(nome, 35) + Texto(cidade, 30) +
                          Texto(uf, 2) + QString(Digitos(fone) + QStringLiteral("0000000000")).left(10) + fData(p_.inicio) +
                          fData(p_.fim) + QStringLiteral("3") + QStringLiteral("3") + QString(p_.finalidade);
    return {linha};
}

QStringList tSintegra::r11()
{
    const tContribuinte::Dados &c = SessaoAtual().contribuinte.dados();
    QString rua, numero, complemento, bairro, cep;
    // The address follows the same block rule as in r10, but the test is on the street and not on
    // the CNPJ. A taxpayer with a CNPJ and no street therefore gets name data from its own record
    // and the address from the configuration.
    if (!c.endereco.trimmed().isEmpty()) {
        rua = c.endereco;
        numero = c.numero;
        complemento = c.complemento;
        bairro = c.bairro;
        cep = c.cep;
    } else {
        rua = LeConfig(QStringLiteral("ENDERECO"));
        numero = LeConfig(QStringLiteral("NUMERO"));
        complemento = LeConfig(QStringLiteral("COMPLEM"));
        bairro = LeConfig(QStringLiteral("BAIRRO"));
        cep = LeConfig(QStringLiteral("CEP"));
    }
    // "S/N" and the like: the digits it holds, zeros when none
    const QString n = Digitos(numero);
    // The last five digits are cut out before the conversion, so a long digit sequence cannot
    // overflow the integer. The CEP is filled with zeros on the right, so 1310 becomes 13100000.
    // The accountant's name and phone come from the configuration whichever source gave the
    // address.
    const QString linha = QStringLiteral("11") + Texto(rua, 34) + (n.isEmpty() ? QStringLiteral("00000") : Numero(n.right(5).toLongLong(), 5)) +
                          Texto(complemento, 22) + Texto(bairro, 15) + QString(Digitos(cep) + QStringLiteral("00000000")).left(8) +
                          Texto(LeConfig(QStringLiteral("CONTABILNOME")), 28) +
                          QString(Digitos(LeConfig(QStringLiteral("ContabilFone"))) + QStringLiteral("000000000000")).left(12);
    return {linha};
}

// ---------------------------------------------------------------- 50

QStringList tSintegra::r50()
{
    // Entries go first and outgoing notes second. The order also decides whose data reaches the
    // participants file, since wProSoft keeps the first appearance of a document number.
    QStringList l = r50Passo(true);
    l += r50Passo(false);
    return l;
}

QStringList tSintegra::r50Passo(bool entradas)
{
    // The rows are grouped by note, CFOP and rate, so the remaining texts need an aggregate; MAX
    // picks the value that the rows of one note share. Both queries reuse this piece, and the
    // aliases are the names that the line writer and participanteDe ask for.
    const QString maiores = QStringLiteral(
        "MAX(c.cpfcgc) AS cpfcgc, MAX(c.inscestrg) AS inscestrg, MAX(cid.uf) AS uf, MAX(r.especie) AS especie, "
        "MAX(r.numero) AS numero, MAX(c.nome) AS nome, MAX(c.endereco) AS endereco, MAX(c.numero) AS numend, "
        "MAX(c.complem) AS complem, MAX(c.cep) AS cep, MAX(c.bairro) AS bairro, MAX(cid.nome) AS cidade, "
        "MAX(c.fone1) AS fone1, MAX(c.fax) AS fax, MAX(c.email) AS email, MAX(cid.ibge) AS ibge, "
        "SUM(i.basecalc) AS basecalc, SUM(i.isento) AS isento, SUM(i.tributado) AS tributado, SUM(i.outros) AS outros, ");
    // In the outgoing query the two halves of the UNION ALL are matched by position and the column
    // names come from the first half. A column added to the shared piece has to be added at the
    // same place in the second SELECT. There NULLIF turns a blank CFOP into NULL, which can be
    // cast to an integer where an empty text could not.
    QString sql;
    if (entradas)
        sql = QStringLiteral("SELECT r.codigo, i.codfisco, i.aliq, ") + maiores +
              QStringLiteral("MAX(c.site) AS site, MAX(r.dtentrada) AS data, MAX(co.serie) AS serie, SUM(i.ipi) AS ipi "
                             "FROM fc_rege r INNER JOIN fc_regei i ON i.codigo = r.codigo "
                             "INNER JOIN cliente c ON c.codigo = r.resp LEFT JOIN cidades cid ON cid.codigo = c.municipio "
                             "INNER JOIN compra co ON co.codigo = r.codvinculado "
                             "WHERE r.posicao = 'F' AND r.dtentrada >= :d1 AND r.dtentrada <= :d2 AND r.codfil = :f "
                             "AND r.especie IN (") +
              kEspeciesDocumento +
              QStringLiteral(") GROUP BY r.codigo, i.codfisco, i.aliq ORDER BY MAX(r.dtentrada), r.codigo, i.codfisco, i.aliq");
    else
        // a head without series is a note like any other: only the fiscal
        // printers' reductions carry series "ECF".
        // A cancelled NF-e (the cancellation leaves the note and its ledger
        // record in position "C", or no ledger record at all) and a denied one
        // (never booked) are read from the note, one line per CFOP and rate of
        // its items with the values zeroed, in situation "S" and "2"
        // ("uso denegado"), among the others by date
        sql = QStringLiteral("SELECT r.codigo AS codigo, i.codfisco AS codfisco, i.aliq AS aliq, ") + maiores +
              QStringLiteral("MAX(r.dtemissao) AS data, MAX(r.serie) AS serie, 0 AS ipi, 'N' AS situacao "
                             "FROM fc_regs r INNER JOIN fc_regsi i ON i.codigo = r.codigo "
                             "LEFT JOIN cliente c ON c.codigo = r.resp LEFT JOIN cidades cid ON cid.codigo = c.municipio "
                             "INNER JOIN fc_nf n ON n.codigo = r.codvinculado AND n.posicao = 'F' AND n.modelo <> '02' "
                             "WHERE r.posicao = 'F' AND COALESCE(r.serie, '') <> 'ECF' AND r.dtemissao >= :d1 AND r.dtemissao <= :d2 "
                             "AND r.codfil = :f "
                             "GROUP BY r.codigo, i.codfisco, i.aliq "
                             "UNION ALL "
                             "SELECT n.codigo, CAST(NULLIF(TRIM(i.cfop), '') AS INTEGER), i.aicms, MAX(c.cpfcgc), MAX(c.inscestrg), MAX(cid.uf), MAX(n.modelo), "
                             "MAX(n.numero), MAX(c.nome), MAX(c.endereco), MAX(c.numero), MAX(c.complem), MAX(c.cep), MAX(c.bairro), "
                             "MAX(cid.nome), MAX(c.fone1), MAX(c.fax), MAX(c.email), MAX(cid.ibge), 0, 0, 0, 0, "
                             "MAX(n.emissao), MAX(n.serie), 0, CASE WHEN MAX(n.nfe_sit) = 'D' THEN '2' ELSE 'S' END "
                             "FROM fc_nf n INNER JOIN fc_nfi i ON i.codigo = n.codigo "
                             "LEFT JOIN cliente c ON c.codigo = n.resp LEFT JOIN cidades cid ON cid.codigo = c.municipio "
                             "WHERE n.modelo = '55' AND n.nfe_sit IN ('C', 'D') AND n.emissao >= :d1 "
                             "AND n.emissao <= :d2 AND n.codfil = :f "
                             "GROUP BY n.codigo, CAST(NULLIF(TRIM(i.cfop), '') AS INTEGER), i.aicms "
                             "ORDER BY data, codigo, codfisco, aliq");
    const ParametrosSql params{
        {QStringLiteral("d1"), inicioDoDia(p_.inicio)}, {QStringLiteral("d2"), fimDoDia(p_.fim)}, {QStringLiteral("f"), filial_}};
    QStringList linhas;
    // Writes one line per CFOP and rate, so a note with two CFOPs gives two lines with the same
    // number. The auto parameter lets the same body serve both readers. Every row is also counted
    // for r90, offered to the participants file and added to the progress.
    const auto linha = [&](auto &lq) {
        const QString doc = fCpfCgc(campo(lq, "cpfcgc"));
        // The state registration is taken only when the document has 14 digits, the length of a
        // CNPJ. Other participants, those without a document included, are written as ISENTO even
        // if a registration is stored.
        const QString ie = Digitos(campo(lq, "cpfcgc")).size() == 14 ? fInscEst(campo(lq, "inscestrg")) : QStringLiteral("ISENTO");
        const QString modelo = entradas ? modeloEntrada(campo(lq, "especie")) : campo(lq, "especie").trimmed();
        const Currency base = valor(lq, "basecalc"), isento = valor(lq, "isento"), outros = valor(lq, "outros");
        // The total is built from its parts, so it agrees with the fields that follow it. For an
        // entry with base 100.00, other 20.00 and IPI 5.00 it is 125.00. The tax itself
        // (tributado) is not added, being a separate field.
        const Currency total = base + isento + outros + (entradas ? valor(lq, "ipi") : Currency());
        linhas << QStringLiteral("50") + doc + rStr(14, ie) + fData(data(lq, "data")) + Texto(campo(lq, "uf"), 2) + rStr(2, modelo) +
                      Texto(campo(lq, "serie"), 3) + Numero(numeroDocumento(campo(lq, "numero")), 6) +
                      Numero(inteiro(lq, "codfisco"), 4) + (entradas ? QStringLiteral("T") : QStringLiteral("P")) +
                      Centavos(total, 13) + Centavos(base, 13) + Centavos(valor(lq, "tributado"), 13) + Centavos(isento, 13) +
                      Centavos(outros, 13) + Taxa(valor(lq, "aliq"), 4) +
                      (entradas ? QStringLiteral("N") : campo(lq, "situacao").trimmed().left(1));
        conta(QStringLiteral("50"));
        wProSoft(participanteDe(lq, entradas));
        passo();
    };
    // PostgreSQL declares the kind of every column, sums and maxima
    // included: its rows are kept in memory, read as the dataset reads them
    // (an SQLite dataset decides the kinds of these columns from their values)
    if (Dados().dialeto().postgres()) {
        tLinhasSql q;
        // The query returns its row count, which sizes the progress bar before the first line is
        // written. The rows in q have to live as long as lq, which only refers to them.
        barra(SQL_ConsultaLinhas(sql, params, q));
        for (LeitorLinhas lq(q); !lq.Eof(); lq.Next()) linha(lq);
    } else {
        TQuery q;
        barra(SQL_Consulta(sql, params, &q));
        Leitor lq(q);
        for (q.First(); !q.Eof(); q.Next()) linha(lq);
    }
    return linhas;
}

// ---------------------------------------------------------------- participants file

QString tSintegra::LinhaTerceiro(const Participante &p, const QDate &inicio)
{
    const QString doc = Digitos(p.cpfCgc);
    // House number: the first ten digits, or 1 when the text has none. Note the contrast with
    // record 11, which writes zeros in that case.
    QString numero = Digitos(p.numero).left(10);
    if (numero.isEmpty()) numero = QStringLiteral("1");
    const QString cep = QString(Digitos(p.cep) + QStringLiteral("00000000")).left(8);
    QString ie = Digitos(p.inscEst);
    if (ie.isEmpty()) ie = QStringLiteral("ISENTO");
    // Drops the first two digits of the seven-digit IBGE municipality code, which are the state:
    // 3550308 gives 50308. A participant without a city has code 0, which leaves the field blank.
    const QString ibge = QString::number(p.ibge).mid(2, 5);
    // A fixed-width line with its own layout, unrelated to the 126 positions of the main records.
    // The runs of blanks are fields left empty and count towards the positions of what follows.
    // The mark 1 is given to documents with 11 digits, the length of a CPF, and 0 to the others.
    const QString linha = QStringLiteral("TRC") + QString(5, u' ') + QString(2, u' ') + (doc.size() == 11 ? u'1' : u'0') +
                          rStr(14, doc) + Texto(p.nome, 60) + QString(20, u' ') + QString(10, u' ') + Texto(p.endereco, 60) +
                          rStr(10, numero) + Texto(p.complemento, 20) + cep.left(5) + u'-' + cep.mid(5, 3) +
                          Texto(p.bairro.toUpper(), 30) + Texto(p.cidade.toUpper(), 30) + Texto(p.uf, 2) + fData(inicio) +
                          QString(5, u' ') + rStr(10, Digitos(p.fone).right(10)) + QString(5, u' ') +
                          rStr(10, Digitos(p.fax).right(10)) + Texto(p.email.toLower(), 50) + Texto(p.site.toLower(), 60) +
                          rStr(20, ie) + QString(20 + 10 + 18 + 5 + 2 + 8 + 1, u' ') + QStringLiteral("1058") + rStr(5, ibge) +
                          QString(86 + 10 + 10, u' ') + QStringLiteral("S");
    return linha;
}

// Called once per line of record 50, so the same participant arrives many times. The digits of the
// document are the key, which makes differently punctuated texts the same participant, and the
// data of the first arrival is the one written.
void tSintegra::wProSoft(const Participante &p)
{
    const QString doc = Digitos(p.cpfCgc);
    if (participantes_.contains(doc)) return;
    participantes_.insert(doc);
    terceiros_ << LinhaTerceiro(p, p_.inicio);
}

// ---------------------------------------------------------------- 54

QStringList tSintegra::r54()
{
    // Both halves end in linha54, so they share the layout, the count and the list of products
    // needed by r75.
    QStringList l = r54Entradas();
    l += r54Saidas();
    return l;
}

QStringList tSintegra::r54Entradas()
{
    // Read once for the branch, since it changes the base, the rate and possibly the tax situation
    // of each item below.
    const bool simples = tAmbiente::Instancia().GetFilial().IsSimplesNacional();
    // The items by their document in the order of its supplier's number,
    // series, reference and code, then by product. On PostgreSQL, whose
    // case-insensitive texts are slow to compare, the documents are ranked
    // in that order first (their texts sorted by their keys) and the items
    // sorted by rank, not each item by the document's texts.
    const Dialeto &d = Dados().dialeto();
    // Both variants return the same column names in the same order of documents, so the loop below
    // does not care which one ran. In the ranked one the subquery reuses the alias co and filters
    // by period and branch before ranking. The purchase's codigo closes the ordering in both,
    // which keeps the items of one purchase together when supplier, series and reference are
    // equal.
    const QString sql =
        d.postgres()
            ? QStringLiteral("SELECT co.refcia, co.serie, co.cpfcgc, r.numero, i.cfop_dest, i.codprod, i.quant, i.fator, i.unitario, "
                             "i.desconto, i.fc_descrateio, i.ipi, i.vipi, i.basecalc, i.icms, i.codre "
                             "FROM icompra i INNER JOIN (SELECT co.codigo, co.refcia, co.serie, c.cpfcgc, "
                             "ROW_NUMBER() OVER (ORDER BY %1, %2, %3, co.codigo) AS ordem FROM compra co "
                             "INNER JOIN cliente c ON c.codigo = co.fornec "
                             "WHERE co.posicao = 'F' AND co.dtentrada >= :d1 AND co.dtentrada <= :d2 AND co.codfil = :f) co "
                             "ON co.codigo = i.codigo "
                             "INNER JOIN fc_rege r ON r.codvinculado = co.codigo AND r.especie IN (%4) "
                             "ORDER BY co.ordem, i.codprod")
                  .arg(d.ordemDeTexto(QStringLiteral("c.cpfcgc")), d.ordemDeTexto(QStringLiteral("co.serie")),
                       d.ordemDeTexto(QStringLiteral("co.refcia")), kEspeciesDocumento)
            : QStringLiteral("SELECT co.refcia, co.serie, c.cpfcgc, r.numero, i.cfop_dest, i.codprod, i.quant, i.fator, i.unitario, "
                             "i.desconto, i.fc_descrateio, i.ipi, i.vipi, i.basecalc, i.icms, i.codre "
                             "FROM icompra i INNER JOIN compra co ON co.codigo = i.codigo "
                             "INNER JOIN cliente c ON c.codigo = co.fornec "
                             "INNER JOIN fc_rege r ON r.codvinculado = co.codigo AND r.especie IN (%1) "
                             "WHERE co.posicao = 'F' AND co.dtentrada >= :d1 AND co.dtentrada <= :d2 AND co.codfil = :f "
                             "ORDER BY c.cpfcgc, co.serie, co.refcia, co.codigo, i.codprod")
                  .arg(kEspeciesDocumento);
    // An entry with many items repeats its heading data in each row, and a long period gives a
    // very long result. The rows are therefore read into memory for both databases, unlike in
    // r50Passo.
    tLinhasSql q;
    const int n = SQL_ConsultaLinhas(sql,
        {{QStringLiteral("d1"), inicioDoDia(p_.inicio)}, {QStringLiteral("d2"), fimDoDia(p_.fim)}, {QStringLiteral("f"), filial_}},
        q);
    barra(n);
    QStringList linhas;
    linhas.reserve(n);
    QString referencia;
    int item = 0;
    bool primeiro = true;
    LeitorLinhas lq(q);
    for (; !lq.Eof(); lq.Next()) {
        const QString ref = campo(lq, "refcia");
        // Item numbers restart when the reference changes, so references A, A, B give 1, 2, 1.
        // This depends on the ordering of the query, which brings the items of a document one
        // after the other.
        item = (primeiro || ref != referencia) ? 1 : item + 1;
        primeiro = false;
        referencia = ref;
        Currency fator = valor(lq, "fator");
        if (fator <= Currency()) fator = Currency(1);   // a unit without its factor counts one for one
        // The quantity goes up by the factor and the price comes down by it, so the gross value
        // does not change. With 2 boxes of 12 at 24.00, quant is 24, unitario is 2.00 and bruto
        // remains 48.00. The factor has already been made positive, so the division cannot be by
        // zero.
        const Currency quant = valor(lq, "quant") * fator;
        const Currency unitario = valor(lq, "unitario") / fator;
        const Currency bruto = quant * unitario;
        // In purchases the discount is a percentage: 10 on a gross value of 48.00 gives 4.80. In
        // r54Saidas the column descto is already an amount and is written as it stands.
        const Currency desconto = (bruto * valor(lq, "desconto") / Currency(100)).rounded(2);
        const Currency liquido = valor(lq, "quant") * unitario;
        const Currency operacao = liquido - liquido * valor(lq, "desconto") / Currency(100) + valor(lq, "fc_descrateio");
        Currency base = valor(lq, "basecalc"), aliq = valor(lq, "icms");
        int codre = int(inteiro(lq, "codre"));
        // Under Simples Nacional the item carries neither base nor rate, and code 1 is turned into
        // 3. This has to come before the choice below: an item with codre 1 then leaves as 060,
        // where under another regime it would be 020 with its base.
        if (simples) {
            base = aliq = Currency();
            if (codre == 1) codre = 3;
        }
        QString cst;
        // Code 1 keeps the base and rate, while 2 and 3 clear both so that the figures agree with
        // the tax situation written. A code outside 1 to 3 stops the run, as cst would otherwise
        // be empty and the line three positions short.
        if (codre == 1)
            cst = QStringLiteral("020");
        else if (codre == 2 || codre == 3) {
            cst = codre == 2 ? QStringLiteral("040") : QStringLiteral("060");
            base = aliq = Currency();
        } else
            Aviso(QStringLiteral("Operação de tributação nos itens (Cód.RE) desconhecido."));
        // A positive stored vipi wins; the percentage in ipi is applied only when there is no such
        // amount.
        const Currency ipi = valor(lq, "vipi") > Currency() ? valor(lq, "vipi") : operacao * valor(lq, "ipi") / Currency(100);
        // The braces fill Item54 by position and several neighbours have the same type, so swapped
        // money values would still compile. The sequence is document, model, series, number, CFOP,
        // tax situation, item, product, quantity, gross, discount, base, IPI and rate.
        linhas << linha54({campo(lq, "cpfcgc"), modeloEntrada(ref.left(2)), campo(lq, "serie").trimmed(),
                           numeroDocumento(campo(lq, "numero")), inteiro(lq, "cfop_dest"), cst, item, inteiro(lq, "codprod"), quant,
                           bruto, desconto, base, ipi, aliq});
    }
    return linhas;
}

// More than formatting: it notes the product for r75, counts the line for r90 and moves the
// progress. It must therefore be called exactly once for each line that goes into the file.
QString tSintegra::linha54(const Item54 &i)
{
    incItem(i.produto);
    conta(QStringLiteral("54"));
    passo();
    return QStringLiteral("54") + fCpfCgc(i.cpfCgc) + rStr(2, i.modelo) + rStr(3, i.serie) + Numero(i.numero, 6) + Numero(i.cfop, 4) +
           i.cst + Numero(i.item, 3) + rStr(14, QString::number(i.produto)) + Quantidade(i.quant, 11) + Centavos(i.bruto, 12) +
           Centavos(i.desconto, 12) + Centavos(i.base, 12) + QStringLiteral("000000000000") + Centavos(i.ipi, 12) + Taxa(i.aliq, 4);
}

QStringList tSintegra::r54Saidas()
{
    // The tax regime code is one of the inputs with which fisco_CstTributacao classifies each
    // item's CST.
    const int regime = tAmbiente::Instancia().GetFilial().GetEnquadFisco();
    tLinhasSql q;
    // The inner join to fc_regs leaves out a note without a ledger record in position F, so the
    // cancelled and denied notes that r50Passo reads straight from fc_nf bring no items from here.
    // The customer is a left join: a note without one still gets its lines, with a document of
    // zeros.
    const int n = SQL_ConsultaLinhas(
        QStringLiteral("SELECT n.codigo, n.numero, n.serie, n.operacao, r.especie, c.cpfcgc, i.cfop, i.cst, i.codprod, i.quant, "
                       "i.unitario, i.descto, i.bicms, i.aliqipi, i.aicms "
                       "FROM fc_nfi i INNER JOIN fc_nf n ON n.codigo = i.codigo "
                       "INNER JOIN fc_regs r ON r.codvinculado = n.codigo AND r.posicao = 'F' AND r.codfil = :f "
                       "LEFT JOIN cliente c ON c.codigo = n.resp "
                       "WHERE n.posicao = 'F' AND n.modelo <> '02' AND n.emissao >= :d1 AND n.emissao <= :d2 "
                       "ORDER BY n.codigo, i.seq, i.codprod"),
        {{QStringLiteral("d1"), inicioDoDia(p_.inicio)}, {QStringLiteral("d2"), fimDoDia(p_.fim)}, {QStringLiteral("f"), filial_}},
        q);
    barra(n);
    QStringList linhas;
    linhas.reserve(n);
    qint64 nota = -1;
    int item = 0;
    LeitorLinhas lq(q);
    for (; !lq.Eof(); lq.Next()) {
        const qint64 numero = numeroDocumento(campo(lq, "numero"));
        // The number restarts at 1 when the note number changes. The initial -1 in nota makes the
        // first row start a note, and the ordering by n.codigo and i.seq keeps the items together
        // and in their order on the note.
        item = numero != nota ? 1 : item + 1;
        nota = numero;
        const QString classe = fisco_CstTributacao(campo(lq, "cst"), regime, campo(lq, "operacao").trimmed().left(1).toUpper(), true);
        Currency base = valor(lq, "bicms"), aliq = valor(lq, "aicms");
        if (classe == QLatin1String("I") || classe == QLatin1String("N")) base = aliq = Currency();
        const Currency bruto = valor(lq, "unitario") * valor(lq, "quant");
        // The tax situation is the item's own CST, not the class computed above, which serves only
        // to clear values. IPI has no stored amount here and is worked out from the gross value:
        // 200.00 at 10 percent gives 20.00.
        linhas << linha54({campo(lq, "cpfcgc"), campo(lq, "especie").trimmed(), campo(lq, "serie").trimmed(), numero,
                           inteiro(lq, "cfop"), rStr(3, campo(lq, "cst").trimmed()), item, inteiro(lq, "codprod"),
                           valor(lq, "quant"), bruto, valor(lq, "descto"), base, bruto * valor(lq, "aliqipi") / Currency(100), aliq});
    }
    return linhas;
}

// ---------------------------------------------------------------- 60M, 60A, 60I

QStringList tSintegra::r60()
{
    TQuery mapas;
    // COALESCE keeps one empty column from making the whole sum NULL, so a day with cancellations
    // of one kind still shows them. The ordering by printer and then by number groups the days of
    // each printer.
    const int n = SQL_Consulta(
        QStringLiteral("SELECT e.ecfdtmovto, e.cont1, e.cont2, r.numero, e.vndbruta, e.gt, e.ecfcro, x.serial, x.ncaixa, "
                       "COALESCE(e.canc_icm, 0) + COALESCE(e.canc_iss, 0) + COALESCE(e.opnf, 0) AS cancelamentos, "
                       "COALESCE(e.desc_icm, 0) + COALESCE(e.desc_iss, 0) AS descontos "
                       "FROM fc_regs r INNER JOIN fc_regsecf e ON e.codigo = r.codigo "
                       "INNER JOIN fc_ecf x ON x.codigo = e.codecf "
                       "WHERE r.serie = 'ECF' AND r.posicao = 'F' AND r.codfil = :f AND e.ecfdtmovto >= :d1 AND e.ecfdtmovto <= :d2 "
                       "ORDER BY x.serial, r.numero"),
        {{QStringLiteral("d1"), inicioDoDia(p_.inicio)}, {QStringLiteral("d2"), fimDoDia(p_.fim)}, {QStringLiteral("f"), filial_}},
        &mapas);
    barra(n);
    QStringList linhas;
    Leitor lmapas(mapas);
    for (mapas.First(); !mapas.Eof(); mapas.Next()) {
        const QString serial = campo(lmapas, "serial").trimmed();
        const QDate dia = data(lmapas, "ecfdtmovto");
        const QString diaTexto = dia.toString(QStringLiteral("dd/MM/yyyy"));
        // Day and printer serial, 28 positions that the 60M line shares with its 60A and 60I
        // lines. The details belong to the 60M above them, so the three blocks must stay in this
        // order inside the loop.
        const QString cabeca = fData(dia) + rStr(20, serial);
        status(QStringLiteral("Processando 60M de ") + diaTexto + QStringLiteral(" de ") + serial + QStringLiteral("..."));
        linhas << QStringLiteral("60M") + cabeca + Numero(inteiro(lmapas, "ncaixa"), 3) + QStringLiteral("2D") +
                      Numero(inteiro(lmapas, "cont1"), 6) + Numero(inteiro(lmapas, "cont2"), 6) + Numero(inteiro(lmapas, "numero"), 6) +
                      Numero(inteiro(lmapas, "ecfcro"), 3) + Centavos(valor(lmapas, "vndbruta"), 16) + Centavos(valor(lmapas, "gt"), 16) +
                      QString(37, u' ');
        conta(QStringLiteral("60"));
        // Adds one totalizer of the current day and printer. The counter is "60" for the subtypes
        // as well, because r90 reports one count for the whole family.
        auto linha60A = [&](const QString &totalizador, Currency v) {
            linhas << QStringLiteral("60A") + cabeca + rStr(4, totalizador) + Centavos(v, 12) + QString(79, u' ');
            conta(QStringLiteral("60"));
        };
        // Cancellations and discounts get a line only when there is something to report; zero
        // amounts are skipped.
        if (valor(lmapas, "cancelamentos") > Currency()) linha60A(QStringLiteral("CANC"), valor(lmapas, "cancelamentos"));
        if (valor(lmapas, "descontos") > Currency()) linha60A(QStringLiteral("DESC"), valor(lmapas, "descontos"));

        status(QStringLiteral("Processando 60A de ") + diaTexto + QStringLiteral(" de ") + serial + QStringLiteral("..."));
        TQuery t;
        // Reads the day's totals again from the ledger, narrowed to this printer and this day. The
        // condition on the sum drops rows in which the three amounts are empty or zero, which
        // would have no totalizer to go to.
        SQL_Consulta(QStringLiteral("SELECT i.basecalc, i.aliq, i.tributado, i.isento, i.outros, i.tipoop "
                                    "FROM fc_regs r INNER JOIN fc_regsi i ON i.codigo = r.codigo "
                                    "INNER JOIN fc_regsecf e ON e.codigo = r.codigo INNER JOIN fc_ecf x ON x.codigo = e.codecf "
                                    "WHERE r.codfil = :f AND r.serie = 'ECF' AND r.posicao = 'F' AND x.serial = :s "
                                    "AND e.ecfdtmovto >= :d1 AND e.ecfdtmovto <= :d2 "
                                    "AND COALESCE(i.tributado, 0) + COALESCE(i.isento, 0) + COALESCE(i.outros, 0) > 0 "
                                    "ORDER BY r.numero"),
                     {{QStringLiteral("f"), filial_},
                      {QStringLiteral("s"), campo(lmapas, "serial")},
                      {QStringLiteral("d1"), inicioDoDia(dia)},
                      {QStringLiteral("d2"), fimDoDia(dia)}},
                     &t);
        Leitor lt(t);
        for (t.First(); !t.Eof(); t.Next()) {
            // One row gives one line, chosen in this order: exempt, taxed, other. A taxed row is
            // named by its rate and carries the base, not the tax: 18 percent on 500.00 gives
            // totalizer 1800 with 500.00.
            if (valor(lt, "isento") > Currency())
                linha60A(QStringLiteral("I"), valor(lt, "isento"));
            else if (valor(lt, "tributado") > Currency())
                linha60A(Taxa(valor(lt, "aliq"), 4), valor(lt, "basecalc"));
            else {
                if (!(valor(lt, "outros") > Currency())) Aviso(QStringLiteral("Informação incompleta para emissão do registro 60A."));
                // Among the other amounts, operation type 4 goes to totalizer N and 5 to F.
                // Another type stops the run, since there is no totalizer to put the amount in.
                const QString tipo = campo(lt, "tipoop").trimmed();
                if (tipo == QLatin1String("4"))
                    linha60A(QStringLiteral("N"), valor(lt, "outros"));
                else if (tipo == QLatin1String("5"))
                    linha60A(QStringLiteral("F"), valor(lt, "outros"));
                else
                    Aviso(QStringLiteral("Tipo de Operação desconhecida em Outros: '") + tipo + QStringLiteral("'."));
            }
        }

        if (p_.r60I) {
            status(QStringLiteral("Processando 60I de ") + diaTexto + QStringLiteral(" de ") + serial + QStringLiteral("..."));
            TQuery it;
            // Sales are tied to the printer through fc_ecfops, which also supplies the COO, the
            // number of the receipt. The rows come in receipt and item order, as they are written.
            SQL_Consulta(QStringLiteral("SELECT o.coo, i.seq, i.codprod, i.quant, i.subtotal, i.aliquota, v.valor, v.descacres "
                                        "FROM vendai i INNER JOIN venda v ON v.codigo = i.nvenda "
                                        "INNER JOIN fc_ecfops o ON o.codvnd = v.codigo INNER JOIN fc_ecf x ON x.codigo = o.ecfcod "
                                        "WHERE v.flagvnd = 'CF' AND v.cancelado IS NULL AND v.data >= :d1 AND v.data <= :d2 "
                                        "AND v.codfil = :f AND x.serial = :s AND i.seq <> 0 ORDER BY o.coo, i.seq"),
                         {{QStringLiteral("d1"), inicioDoDia(dia)},
                          {QStringLiteral("d2"), fimDoDia(dia)},
                          {QStringLiteral("f"), filial_},
                          {QStringLiteral("s"), campo(lmapas, "serial")}},
                         &it);
            Leitor lit(it);
            // Runs for the 60M of this day and printer only. The amounts are per sale item, so the
            // discount or surcharge kept on the sale has to be spread over the items first.
            for (it.First(); !it.Eof(); it.Next()) {
                const Currency subtotal = valor(lit, "subtotal"), total = valor(lit, "valor"), da = valor(lit, "descacres");
                // a sale whose value is all discount has no share to spread: its
                // items keep their subtotals
                const Currency item = (total == da ? subtotal : subtotal + subtotal * da / (total - da)).rounded(2);
                const QString codigo = campo(lit, "aliquota").trimmed();
                QString situacao;
                Currency base, icms;
                // A code that begins with T carries the rate in hundredths of a percent. T1800
                // gives situacao 1800; times 100 this is raw 180000, that is 18.0000, and an item
                // of 50.00 gets a tax of 9.00. Other codes are copied as the situation, with no
                // base or tax.
                if (codigo.startsWith(u'T')) {
                    situacao = codigo.mid(1, 4);
                    base = item;
                    icms = (item * Currency::fromRaw(situacao.toLongLong() * 100) / Currency(100)).rounded(2);
                } else
                    situacao = codigo;
                const qint64 produto = inteiro(lit, "codprod");
                linhas << QStringLiteral("60I") + cabeca + QStringLiteral("2D") + Numero(inteiro(lit, "coo"), 6) +
                              Numero(inteiro(lit, "seq"), 3) + rStr(14, QString::number(produto)) +
                              Quantidade(valor(lit, "quant"), 13) + Centavos(item, 13) + Centavos(base, 12) + rStr(4, situacao) +
                              Centavos(icms, 12) + QString(16, u' ');
                incItem(produto);
                conta(QStringLiteral("60"));
            }
        }
        // The bar was sized with the number of 60M rows, so it moves once per day and printer and
        // not once per line.
        passo();
    }
    return linhas;
}

// ---------------------------------------------------------------- 60R

QStringList tSintegra::r60R()
{
    status(QStringLiteral("Aguarde a geração do registro 60R..."));
    TQuery q;
    // EXISTS only asks whether the sale has a printer operation. A join would repeat the items of
    // a sale with more than one operation and inflate the sums.
    const int n = SQL_Consulta(QStringLiteral("SELECT v.data, i.codprod, i.aliquota, i.quant, i.unitario "
                                              "FROM vendai i INNER JOIN venda v ON v.codigo = i.nvenda "
                                              "WHERE v.flagvnd = 'CF' AND v.codfil = :f AND v.cancelado IS NULL "
                                              "AND v.data >= :d1 AND v.data <= :d2 AND i.seq > 0 AND i.aliquota <> 'CANC' "
                                              "AND EXISTS (SELECT 1 FROM fc_ecfops o WHERE o.codvnd = v.codigo)"),
                               {{QStringLiteral("d1"), inicioDoDia(p_.inicio)},
                                {QStringLiteral("d2"), fimDoDia(p_.fim)},
                                {QStringLiteral("f"), filial_}},
                               &q);
    barra(n);
    struct Soma
    {
        Currency quant, valor;
    };
    // year, month, product, rate code
    QMap<std::tuple<int, int, qint64, QString>, Soma> grupos;
    // The sums are made in memory over the raw items. The map is ordered by its key, so the lines
    // come out by year, month, product and rate code without a further sort.
    Leitor lq(q);
    for (q.First(); !q.Eof(); q.Next()) {
        const QDate d = data(lq, "data");
        // The first access to a key creates its sum, so new and existing groups need no separate
        // handling. The reference stays good for the two additions below because nothing is
        // inserted in between.
        Soma &s = grupos[{d.year(), d.month(), inteiro(lq, "codprod"), campo(lq, "aliquota")}];
        // Quantity and price are rounded before they are multiplied, and the group's total is
        // rounded once more when written. Moving the rounding would shift cents in the totals. For
        // example 1.500 at 2.00 adds 3.00.
        const Currency quant = valor(lq, "quant").rounded(3);
        s.quant += quant;
        s.valor += quant * valor(lq, "unitario").rounded(2);
        passo();
    }
    QStringList linhas;
    for (auto g = grupos.cbegin(); g != grupos.cend(); ++g) {
        const auto &[ano, mes, produto, codigo] = g.key();
        const QString aliquota = codigo.trimmed();
        // Codes without a T have no rate to report and are left out. Their products are not noted
        // for r75 by this record either.
        if (!aliquota.startsWith(u'T')) continue;
        const Currency bruto = g.value().valor.rounded(2);
        // The gross value fills both amount fields, as nothing is deducted between them. The T is
        // cut from the code, so T1800 is written as 1800.
        linhas << QStringLiteral("60R") + Numero(mes, 2) + Numero(ano, 4) + rStr(14, QString::number(produto)) +
                      Quantidade(g.value().quant, 13) + Centavos(bruto, 16) + Centavos(bruto, 16) + rStr(4, aliquota.mid(1)) +
                      QString(54, u' ');
        incItem(produto);
        conta(QStringLiteral("60"));
    }
    return linhas;
}

// ---------------------------------------------------------------- 61, 61R

QStringList tSintegra::r61()
{
    TQuery q;
    // One row for each day, series, operation type and rate, with the lowest and highest note
    // numbers of that group. The ordering by day and series matters: the loop below finds the end
    // of a sequence by watching those two change.
    const int n = SQL_Consulta(
        QStringLiteral("SELECT r.dtemissao, r.serie, i.tipoop, i.aliq, MIN(r.numero) AS primeiro, MAX(r.numero) AS ultimo, "
                       "SUM(i.basecalc) AS basecalc, SUM(i.tributado) AS tributado, SUM(i.isento) AS isento, SUM(i.outros) AS outros "
                       "FROM fc_regs r INNER JOIN fc_regsi i ON i.codigo = r.codigo "
                       "WHERE r.especie = '02' AND r.codfil = :f AND r.posicao = 'F' AND r.dtemissao >= :d1 AND r.dtemissao <= :d2 "
                       "GROUP BY r.dtemissao, r.serie, i.tipoop, i.aliq ORDER BY r.dtemissao, r.serie, i.tipoop, i.aliq"),
        {{QStringLiteral("d1"), inicioDoDia(p_.inicio)}, {QStringLiteral("d2"), fimDoDia(p_.fim)}, {QStringLiteral("f"), filial_}},
        &q);
    barra(n);
    QStringList linhas;
    // Writes the 61R lines, by product and rate, for one finished day and series. The values come
    // from the stock movements of the sales, whose sums are negated so that outgoing quantities
    // become positive. The sale's code is converted to text because the movement's processo is
    // compared as text.
    auto fechaSequencia = [&](const QDate &dia, const QString &serie) {
        TQuery r;
        SQL_Consulta(QStringLiteral("SELECT z.codigo AS codprod, z.info, -SUM(z.quant) AS quant, -SUM(z.quant * z.unitario) AS valor "
                                    "FROM razaloja z INNER JOIN venda v ON z.processo = ") +
                         Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")) +
                         QStringLiteral(" "
                                        "WHERE z.movto = 'VE' AND z.info LIKE 'T%' AND v.flagvnd = '02' AND v.cancelado IS NULL "
                                        "AND v.codfil = :f AND v.condicao = :s AND z.data >= :d1 AND z.data <= :d2 "
                                        "GROUP BY z.codigo, z.info ORDER BY z.codigo, z.info"),
                     {{QStringLiteral("f"), filial_},
                      {QStringLiteral("s"), serie},
                      {QStringLiteral("d1"), inicioDoDia(dia)},
                      {QStringLiteral("d2"), fimDoDia(dia)}},
                     &r);
        Leitor lr(r);
        for (r.First(); !r.Eof(); r.Next()) {
            const qint64 produto = inteiro(lr, "codprod");
            const Currency v = valor(lr, "valor");
            // The rate is the digits of info: T1800 gives 1800. Month and year come from the
            // sequence's day, so a product sold on two days of a month has a line for each day.
            linhas << QStringLiteral("61R") + Numero(dia.month(), 2) + Numero(dia.year(), 4) + rStr(14, QString::number(produto)) +
                          Quantidade(valor(lr, "quant"), 13) + Centavos(v, 16) + Centavos(v, 16) +
                          Numero(Digitos(campo(lr, "info")).toLongLong(), 4) + QString(54, u' ');
            incItem(produto);
            conta(QStringLiteral("61"));
        }
    };
    // Tells whether there is a sequence waiting to be closed. It keeps the first row from closing
    // one that does not exist, and keeps an empty query from writing 61R lines.
    bool aberta = false;
    QDate dia;
    QString serie;
    Leitor lq(q);
    for (q.First(); !q.Eof(); q.Next()) {
        const QDate d = data(lq, "dtemissao");
        const QString s = campo(lq, "serie").trimmed();
        if (aberta && (d != dia || s != serie)) fechaSequencia(dia, serie);
        aberta = true;
        dia = d;
        serie = s;
        const Currency base = valor(lq, "basecalc"), isento = valor(lq, "isento"), outros = valor(lq, "outros");
        linhas << QStringLiteral("61") + QString(28, u' ') + fData(d) + QStringLiteral("02") + rStr(3, s) + QString(2, u' ') +
                      Numero(inteiro(lq, "primeiro"), 6) + Numero(inteiro(lq, "ultimo"), 6) + Centavos(isento + base + outros, 13) +
                      Centavos(base, 13) + Centavos(valor(lq, "tributado"), 12) + Centavos(isento, 13) + Centavos(outros, 13) +
                      Taxa(valor(lq, "aliq"), 4) + QStringLiteral(" ");
        conta(QStringLiteral("61"));
        passo();
    }
    // The loop closes a sequence only when the next one starts, so the last one is closed here.
    if (aberta) fechaSequencia(dia, serie);
    return linhas;
}

// ---------------------------------------------------------------- 70

QStringList tSintegra::r70()
{
    TQuery q;
    // The species are those of freight documents. The items are not grouped as in r50Passo: each
    // ledger item gives a line of its own. The supplier is required by its inner join, while a
    // missing city merely leaves the state blank.
    const int n = SQL_Consulta(
        QStringLiteral("SELECT c.cpfcgc, c.inscestrg, cid.uf, r.dtentrada, r.especie, r.serie, r.numero, i.codfisco, "
                       "i.basecalc, i.tributado, i.isento, i.outros "
                       "FROM fc_rege r INNER JOIN fc_regei i ON i.codigo = r.codigo "
                       "INNER JOIN cliente c ON c.codigo = r.resp LEFT JOIN cidades cid ON cid.codigo = c.municipio "
                       "WHERE r.posicao = 'F' AND r.codfil = :f AND r.dtentrada >= :d1 AND r.dtentrada <= :d2 AND r.especie IN (") +
            kEspeciesFrete + QStringLiteral(") ORDER BY r.dtentrada, r.codigo, i.codfisco"),
        {{QStringLiteral("d1"), inicioDoDia(p_.inicio)}, {QStringLiteral("d2"), fimDoDia(p_.fim)}, {QStringLiteral("f"), filial_}},
        &q);
    barra(n);
    QStringList linhas;
    Leitor lq(q);
    for (q.First(); !q.Eof(); q.Next()) {
        const Currency base = valor(lq, "basecalc"), isento = valor(lq, "isento"), outros = valor(lq, "outros");
        // The total has 13 positions and the four amounts after it have 14, unlike record 50,
        // where they are equal. The series is cut to one character. The state registration is
        // written whatever the length of the document.
        linhas << QStringLiteral("70") + fCpfCgc(campo(lq, "cpfcgc")) + rStr(14, fInscEst(campo(lq, "inscestrg"))) +
                      fData(data(lq, "dtentrada")) + Texto(campo(lq, "uf"), 2) + rStr(2, campo(lq, "especie").trimmed()) +
                      rStr(1, campo(lq, "serie").trimmed().left(1)) + QString(2, u' ') +
                      Numero(numeroDocumento(campo(lq, "numero")), 6) + Numero(inteiro(lq, "codfisco"), 4) +
                      Centavos(base + isento + outros, 13) + Centavos(base, 14) + Centavos(valor(lq, "tributado"), 14) +
                      Centavos(isento, 14) + Centavos(outros, 14) + QStringLiteral("0") + QStringLiteral("N");
        conta(QStringLiteral("70"));
        passo();
    }
    return linhas;
}

// ---------------------------------------------------------------- 74, 75

QStringList tSintegra::r74()
{
    // Computes the stock as of the last second of the period and leaves the result in the list
    // that the next line reads, so this call has to come first.
    est_Inventario(false, false, false, fimDoDia(p_.fim));
    const std::vector<tEst_Inventario> &lista = est_ListaInventario();
    barra(int(lista.size()));
    QStringList linhas;
    for (const tEst_Inventario &l : lista) {
        passo();
        // Products with zero or negative stock are left out of the inventory. The progress has
        // already moved by then, because the bar was sized with the whole list.
        if (!(l.total > Currency())) continue;
        // the inventory's date, the period's end, not the product's last movement
        linhas << QStringLiteral("74") + fData(p_.fim) + rStr(14, QString::number(l.codigo)) + Quantidade(l.total, 13) +
                      Centavos((l.total * l.custo).rounded(2), 13) + QStringLiteral("1") + QStringLiteral("00000000000000") +
                      QString(14 + 2 + 45, u' ');
        // Noted here so that r75 describes the product even when it had no movement in the period;
        // r74 must therefore run before r75.
        incItem(l.codigo);
        conta(QStringLiteral("74"));
    }
    return linhas;
}

QStringList tSintegra::r75()
{
    // Reads the whole product table and filters in memory, which avoids passing a possibly long
    // list of codes to the query. The left join keeps products that have no rate.
    TQuery q;
    const int n = SQL_Consulta(QStringLiteral("SELECT e.codigo, e.nome, e.un, e.codncm, a.valor FROM estoque e "
                                              "LEFT JOIN aliquota a ON a.codigo = e.aliquota ORDER BY e.nome, e.codigo"),
                               &q);
    barra(n);
    QStringList linhas;
    Leitor lq(q);
    for (q.First(); !q.Eof(); q.Next()) {
        passo();
        const qint64 produto = inteiro(lq, "codigo");
        // Only products noted by incItem in the earlier records are described, so a 75 has a line
        // that refers to it. This is why r75 comes after those records: run earlier, it would find
        // the set incomplete.
        if (!produtos_.contains(produto)) continue;
        linhas << QStringLiteral("75") + fData(p_.inicio) + fData(p_.fim) + rStr(14, QString::number(produto)) +
                      Texto(campo(lq, "codncm"), 8) + Texto(campo(lq, "nome"), 53) + Texto(campo(lq, "un"), 6) +
                      QStringLiteral("00000") + Taxa(valor(lq, "valor"), 4) + QStringLiteral("00000") + QStringLiteral("0000000000000");
        conta(QStringLiteral("75"));
    }
    return linhas;
}

// ---------------------------------------------------------------- 90

QStringList tSintegra::r90()
{
    QString l = QStringLiteral("90") + cnpj_ + rStr(14, inscEst_);
    int total = 3;   // 10, 11 and this 90
    for (const char *tipo : {"50", "54", "51", "60", "61", "70", "74", "75"}) {
        // The lines with a letter, such as 60M or 61R, are inside the count of their first two
        // digits. Types without lines are omitted from the record instead of being written with
        // zero.
        const int n = Contador(QString::fromLatin1(tipo));
        total += n;
        if (n > 0) l += QString::fromLatin1(tipo) + Numero(n, 8);
    }
    l += QStringLiteral("99") + Numero(total, 8);
    // Even with the eight types present, the text takes 30 positions, plus 80 for the counts and
    // 10 for the total, so it fits in 125. The final 1 falls on position 126.
    l = rStr(125, l) + QStringLiteral("1");
    return {l};
}

QStringList tSintegra::Registros()
{
    // The counters, products, participants and their lines belong to one run. Clearing them lets
    // the same object be run again without adding to the previous results.
    contadores_.clear();
    produtos_.clear();
    participantes_.clear();
    terceiros_.clear();
    QStringList l;
    // Shows the record being processed and then runs its writer, appending what it returns. The
    // writers take no arguments and communicate through the members, so their sequence below is
    // part of the result.
    auto processa = [&](const char *tipo, QStringList (tSintegra::*escritor)()) {
        status(QStringLiteral("Aguarde, processando registro ") + QString::fromLatin1(tipo) + QStringLiteral("..."));
        l += (this->*escritor)();
    };
    // r10 comes first because it sets the identification that r90 repeats. The records that note
    // products come before 75, and 90 closes the list because it needs the final counts.
    processa("10", &tSintegra::r10);
    processa("11", &tSintegra::r11);
    if (p_.r50) processa("50", &tSintegra::r50);
    if (p_.r54) processa("54", &tSintegra::r54);
    if (p_.r60) processa("60", &tSintegra::r60);
    if (p_.r60R) processa("60R", &tSintegra::r60R);
    if (p_.r61) processa("61", &tSintegra::r61);
    // Freight documents have no option of their own and follow that of record 50.
    if (p_.r50) processa("70", &tSintegra::r70);
    if (p_.r74) processa("74", &tSintegra::r74);
    if (p_.r75) processa("75", &tSintegra::r75);
    processa("90", &tSintegra::r90);
    return l;
}

// ---------------------------------------------------------------- files

QString ArquivoTerceirosSintegra(const QString &arquivoSintegra)
{
    // The name is fixed and the folder is that of the main file, so two files generated in the
    // same folder share it and the later run replaces the earlier participants.
    return QFileInfo(arquivoSintegra).absolutePath() + QStringLiteral("/Prosoft_Terceiros.txt");
}

namespace {

// The file under a temporary name, renamed over the old one on commit.
void gravaArquivo(QSaveFile &f, const QStringList &linhas)
{
    // Without this QSaveFile may stay ready to write straight over the target when it cannot
    // create its temporary file. With the fallback off, open() fails instead and the old file is
    // kept.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly))
        Aviso(QStringLiteral("Não foi possível gravar o arquivo: ") + QDir::toNativeSeparators(f.fileName()) + QStringLiteral("."));
    const QByteArray bytes = LinhasParaArquivo(linhas);
    // A short write or a failed flush, as on a full disk, is found here, before the caller commits
    // either file. cancelWriting() makes sure that the temporary file cannot replace the target
    // afterwards.
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        f.cancelWriting();
        Aviso(QStringLiteral("Não foi possível gravar o arquivo: ") + QDir::toNativeSeparators(f.fileName()) + QStringLiteral("."));
    }
}

} // namespace

void ValidaParametrosSintegra(const tSintegraParametros &p)
{
    // A path that ends in a separator has no file name and is refused. A bare name is resolved
    // against the current directory, so it passes if that exists. The folder is not created here.
    const QString caminho = p.arquivo.trimmed();
    const QFileInfo info(caminho);
    const QString pasta = info.absolutePath().trimmed();
    if (caminho.isEmpty() || info.fileName().isEmpty() || !QDir(pasta).exists())
        Aviso(QStringLiteral("O diretório (caminho, pasta) informado no arquivo não existe ou é inválido."));
    // Equal dates are accepted, giving a period of one day, and the period may end today.
    if (p.inicio > p.fim) Aviso(QStringLiteral("Data inicial não pode ser maior que final."));
    if (p.fim > QDate::currentDate()) Aviso(QStringLiteral("O período informado não pode ser maior que data atual."));
}

void GerarSintegra(const tSintegraParametros &p, tSintegra *gerador)
{
    // The checks come before the records are generated, so a wrong path or period is reported at
    // once and not after a long run.
    ValidaParametrosSintegra(p);
    const QString caminho = p.arquivo.trimmed();
    tSintegra local(p);
    // A caller that passes its own generator can look at its state after the run. That object
    // reads the records with the parameters it was built with; p then supplies just the path and
    // the validated dates, so both should hold the same parameters.
    tSintegra &g = gerador ? *gerador : local;
    const QStringList linhas = g.Registros();

    // both files are written whole before either replaces the old one
    QSaveFile principal(caminho), terceiros(ArquivoTerceirosSintegra(caminho));
    // Writes to the temporary files only. If the second one fails, the first has not been
    // committed and is discarded when its QSaveFile is destroyed, so both old files remain.
    gravaArquivo(principal, linhas);
    gravaArquivo(terceiros, g.LinhasTerceiros());
    // When the main file cannot be replaced, the participants file is given up too, so that the
    // old pair stays together.
    if (!principal.commit()) {
        terceiros.cancelWriting();
        Aviso(QStringLiteral("Não foi possível gravar o arquivo: ") + QDir::toNativeSeparators(caminho) + QStringLiteral("."));
    }
    // The main file is already in place at this point, so a failure is reported but the main file
    // is not restored.
    if (!terceiros.commit())
        Aviso(QStringLiteral("Não foi possível gravar o arquivo: ") +
              QDir::toNativeSeparators(ArquivoTerceirosSintegra(caminho)) + QStringLiteral("."));
}
