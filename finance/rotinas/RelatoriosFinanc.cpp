/*
 * Builds and runs the SQL of the finance reports and returns the results as rows in memory or as
 * plain values. Conditions are appended to the text while their values go into a parameter list,
 * so each marker name has to agree in both. The dataset reports then copy their rows into the
 * caller's dataset, forcing the column kinds that printing needs. The open listing, the cash
 * forecast and the overdue report first gather figures in a temporary table that must live until
 * the last read. Interest is worked out in C++ and not in SQL, row by row while the open listing
 * is filled.
 */
#include "finance/rotinas/RelatoriosFinanc.h"

#include "finance/rotinas/UnitFuncoesFinanc.h"
#include "frame/db/Dados.h"
#include "frame/db/DataSet.h"
#include "frame/db/Dialeto.h"
#include "frame/db/LeitorSql.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/db/FiltrosSql.h"
#include "frame/messages/Mensagens.h"

#include <QHash>

namespace relatfinanc {

namespace {

QDateTime meiaNoite(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
// The last whole second of the day, meant for an inclusive "<=" bound; entreDias uses the next
// midnight with "<" instead.
QDateTime fimDoDia(const QDate &d) { return QDateTime(d, QTime(23, 59, 59)); }

// `coluna` within the days inicio..fim (whatever time of day it holds)
QString entreDias(const QString &coluna, const QDate &inicio, const QDate &fim, Parametros &p, const QString &nome = QStringLiteral("d"))
{
    // The range is half open: 1 to 31 March becomes >= 1 March 00:00 and < 1 April 00:00, so a
    // value at 18:00 on the 31st still counts. The markers are `nome` plus 1 and 2; a second range
    // in the same statement needs another prefix, or both would claim :d1 and :d2.
    p.append({nome + u'1', meiaNoite(inicio)});
    p.append({nome + u'2', meiaNoite(fim.addDays(1))});
    return QStringLiteral(" AND %1 >= :%2 AND %1 < :%3").arg(coluna, nome + u'1', nome + u'2');
}

QString concat(const QStringList &partes) { return Dialeto::concatena(partes); }

// Drops a temporary table when the scope ends, whatever happened.
struct Descarta {
    // Create the guard after the table exists and before the object that reads it: locals die in
    // reverse order, so the reader is gone before the DROP runs.
    QString tabela;
    ~Descarta()
    {
        // A destructor is noexcept by default, so an exception leaving it would end the program,
        // even while another error is already unwinding. A failed DROP is therefore swallowed here
        // and the first error reaches the caller.
        try {
            SQL_Executa(QStringLiteral("DROP TABLE ") + tabela, false);
        } catch (...) {
        }
    }
};

// Copies the rows of an open query into `destino`, each followed by the
// values `extras` computes for it (columns `novas`).
// The kinds a result's columns are printed as, by upper-cased name: SQLite
// gives none for an expression (a MAX, a sum, a COALESCE), and a date kept
// with its time prints the time.
using Tipos = QHash<QString, TipoCampo>;

QVariant comoTipo(const TField &f, TipoCampo tipo)
{
    // NULL is tested before any conversion, so an empty date or sum stays empty in the report and
    // does not turn into some default value of its new kind.
    if (f.IsNull()) return QVariant();
    switch (tipo) {
    case TipoCampo::Data: return QVariant(f.AsDate());
    case TipoCampo::DataHora: return QVariant(f.AsDateTime());
    case TipoCampo::Moeda: return QVariant::fromValue(f.AsCurrency());
    case TipoCampo::Inteiro: return QVariant(f.AsLargeInt());
    default: return f.Value();
    }
}

// Copies the rows of an open query into `destino`, the columns named in
// `tipos` turned into that kind, each row followed by the values `extras`
// computes for it (columns `novas`).
void CopiaComColunas(TDataSet &origem, TDataSet &destino, const QStringList &novas,
                     const std::function<QVector<QVariant>(TDataSet &)> &extras, const Tipos &tipos = {})
{
    QStringList nomes;
    QList<TipoCampo> kinds;
    QVector<int> converte;   // per column: its new kind, or -1
    const int n = origem.FieldCount();
    for (int i = 0; i < n; ++i) {
        const TField &f = origem.Fields(i);
        nomes << f.FieldName();
        // The lookup upper-cases the result's column name but not the keys of `tipos`, so callers
        // have to write those in capitals; a key such as "Total" would match nothing and the
        // column would keep the kind the query reported.
        const auto t = tipos.find(f.FieldName().toUpper());
        kinds << (t == tipos.end() ? f.Tipo() : *t);
        converte << (t == tipos.end() ? -1 : int(*t));
    }
    nomes << novas;
    QList<QVector<QVariant>> linhas;
    // The count is just a hint for the reservation; the loop below runs until Eof and decides how
    // many rows are copied.
    linhas.reserve(origem.RecordCount());
    for (origem.First(); !origem.Eof(); origem.Next()) {
        QVector<QVariant> l;
        l.reserve(n + int(novas.size()));
        for (int i = 0; i < n; ++i)
            l << (converte[i] < 0 ? origem.Fields(i).Value() : comoTipo(origem.Fields(i), static_cast<TipoCampo>(converte[i])));
        // An empty std::function throws when called, hence the test. It runs while `origem` stands
        // on the row just copied, and must return one value for each name in `novas`, in that
        // order, since the values are appended by position.
        if (extras) l << extras(origem);
        linhas << l;
    }
    destino.CarregaLinhas(nomes, kinds, linhas);
}

// Opens the statement and copies its rows typed into `destino`.
void AbreTipado(const QString &sql, const Parametros &p, TDataSet &destino, const Tipos &tipos)
{
    // The query lives for this call alone; `destino` receives copied rows, so it can be read after
    // the query is gone.
    TQuery q;
    SQL_Consulta(sql, p, &q);
    CopiaComColunas(q, destino, {}, {}, tipos);
}

}  // namespace

QString CondicaoEspecies(const QString &coluna, const QStringList &especies, bool exclui, Parametros &p)
{
    // An empty list means no restriction, for the excluding form as well; it also avoids an "IN
    // ()" that SQL engines commonly reject.
    if (especies.isEmpty()) return QString();
    QStringList marcas;
    for (int i = 0; i < especies.size(); ++i) {
        const QString nome = QStringLiteral("esp%1").arg(i);
        marcas << u':' + nome;
        // Two letters are kept because the SQL compares the first two of the column. A full label
        // works too: "CH - Cheque" is bound as "CH". Two entries with `exclui` set give " AND
        // SUBSTR(r.docto, 1, 2) NOT IN (:esp0, :esp1)" for the column r.docto.
        p.append({nome, especies[i].trimmed().toUpper().left(2)});
    }
    return QStringLiteral(" AND SUBSTR(%1, 1, 2) %2 (%3)")
        .arg(coluna, exclui ? QStringLiteral("NOT IN") : QStringLiteral("IN"), marcas.join(QStringLiteral(", ")));
}

// ---- open documents ----------------------------------------------------------------------------

Currency JurosReceber(Currency aberto, const QDate &vencto, const QDate &dtQuitado, Currency juros, Currency multa, int carencia,
                      const QDate &hoje)
{
    // With no settlement yet, interest starts at the due date and the fine applies. After a part
    // payment the fine is passed as zero and counting starts at the later of the two dates: due on
    // 10 March and last paid on 25 March, it starts on the 25th; paid on 5 March, it starts on the
    // 10th.
    if (!dtQuitado.isValid()) return CalculaAcrescimo(carencia, aberto, juros, multa, vencto, hoje);
    if (vencto > dtQuitado) return CalculaAcrescimo(carencia, aberto, juros, Currency(), vencto, hoje);
    return CalculaAcrescimo(carencia, aberto, juros, Currency(), dtQuitado, hoje);
}

Currency JurosPagar(Currency aberto, const QDate &vencto, Currency morad, const QDate &hoje)
{
    // Payables have neither grace days nor a fine here; the rate comes from the caller, which
    // reads it from the person's record for each row.
    return CalculaAcrescimo(0, aberto, morad, Currency(), vencto, hoje);
}

QString CampoGrupoListagem(OrdemListagem ordem)
{
    // The names returned are columns that ListagemFinanc puts in its dataset, differing at most in
    // case. Renaming a column there means changing it here too. Ordering by value has no column to
    // group on and gives an empty name.
    switch (ordem) {
    case OrdemListagem::Emissao: return QStringLiteral("EMISSAO");
    case OrdemListagem::Vencimento: return QStringLiteral("VENCTO");
    case OrdemListagem::Especie: return QStringLiteral("ESPECIE");
    case OrdemListagem::Nome: return QStringLiteral("CNOME");
    case OrdemListagem::Cidade: return QStringLiteral("NCIDADE");
    case OrdemListagem::Portador: return QStringLiteral("PORTADOR");
    case OrdemListagem::Valor: break;
    }
    return QString();
}

// Nothing is executed here. The caller must run `preparo` in order, since its second statement
// fills the table the first creates, then `sql` with `parametros`, and drop `temporaria` once the
// rows are read.
ConsultaListagem ConsultaListagemFinanc(const ParametrosListagem &p)
{
    const QString tabela = p.receber ? QStringLiteral("receber") : QStringLiteral("pagar");
    const QString quitacoes = p.receber ? QStringLiteral("recebido") : QStringLiteral("pago");
    const Dialeto &dl = Dados().dialeto();

    // the installments of each document, its rows open or settled, in a
    // temporary table (a derived table of them makes SQLite search it for
    // every row); its document number compares as the grouping did, without
    // regard to case, so that each row finds its document's count
    ConsultaListagem c;
    c.temporaria = SQL_NomeTabelaTemp() + QStringLiteral("QntRegs");
    // Cancelled installments are not counted: a document with rows 'AB', 'PG' and 'CA' gets
    // parcelas = 2. Grouping by person as well keeps equal document numbers of different people
    // apart.
    c.preparo << Dialeto::criaTemporaria(c.temporaria,
                                         QStringLiteral("docto %1, resp INT, parcelas INT").arg(dl.tipoTextoSemCaixa(9)))
              << QStringLiteral("INSERT INTO %1 (docto, resp, parcelas) SELECT docto, resp, COUNT(*) FROM %2 "
                                "WHERE posicao IN ('AB', 'PG') GROUP BY docto, resp")
                     .arg(c.temporaria, tabela);

    Parametros ps;
    // The customer filter is added to the ON of an inner join, so it removes rows just as a WHERE
    // condition would.
    QString pessoa = QStringLiteral("c.codigo = r.resp");
    switch (p.filtro) {
    case FiltroListagem::Pessoa: pessoa += QStringLiteral(" AND c.codigo = :fc"); break;
    case FiltroListagem::Segmento: pessoa += QStringLiteral(" AND c.segto = :fc"); break;
    case FiltroListagem::Cidade: pessoa += QStringLiteral(" AND c.municipio = :fc"); break;
    case FiltroListagem::Rota: pessoa += QStringLiteral(" AND c.at_rota = :fc"); break;
    // The salesman filter is left for the WHERE clause further down, because it tests the
    // document's own vendor and not a customer column.
    case FiltroListagem::Vendedor:
    case FiltroListagem::Nenhum: break;
    }
    // :fc is bound just when one of the cases above has put it into the text, which keeps markers
    // and parameters in step.
    if (p.filtro != FiltroListagem::Nenhum && p.filtro != FiltroListagem::Vendedor) ps.append({QStringLiteral("fc"), p.codigo});
    const bool vendedor = p.receber && p.usaVendedor;
    // An open document may already have part payments, so dtquitado is the latest of them. Taking
    // it in a subquery keeps one row per document, where a join to the settlements would repeat it
    // for each payment.
    QString sql = QStringLiteral("SELECT r.codigo, pt.nome AS Portador, r.docto, r.parcela, r.refcia, q.parcelas, r.emissao, "
                                 "r.vencto, (SELECT MAX(x.dtquitado) FROM %1 x WHERE x.codigo = r.codigo) AS dtquitado, "
                                 "r.dtstatus, c.nome, r.obs, r.resp, c.fone1, c.fone2, c.fax, c.municipio AS codcidade, "
                                 "ci.nome AS ncidade, r.taxa, r.valor, r.valorab, ")
                      .arg(quitacoes);
    // Each side fills in the columns it lacks with NULL or 0. The result must have the same names
    // for receivables and payables, since ListagemFinanc looks all of them up and throws on a
    // missing one.
    sql += p.receber ? QStringLiteral("r.valordesc, ") : QStringLiteral("0 AS valordesc, ");
    sql += QStringLiteral("r.codfil AS filial, ");
    sql += vendedor ? QStringLiteral("v.nome AS vnome, r.vendor, ") : QStringLiteral("NULL AS vnome, NULL AS vendor, ");
    sql += QStringLiteral("SUBSTR(r.docto, 1, 2) AS ESPECIE, ");
    sql += p.receber ? QStringLiteral("NULL AS morad, ") : QStringLiteral("c.morad, ");
    sql += QStringLiteral("r.protesto, r.useratu, u.nome AS unome, r.portador AS codportador, ");
    sql += p.receber ? QStringLiteral("NULL AS bnome, NULL AS bconta") : QStringLiteral("b.nome AS bnome, b.conta AS bconta");
    sql += QStringLiteral(" FROM %1 r LEFT JOIN %2 q ON q.docto = r.docto AND q.resp = r.resp JOIN cliente c ON %3 ")
               .arg(tabela, c.temporaria, pessoa);
    // These joins supply the alias b that the payables' SELECT uses for bank name and account;
    // they are outer joins so that payables without a cheque stay listed.
    if (!p.receber) sql += QStringLiteral("LEFT JOIN chpag h ON h.codpagar = r.codigo LEFT JOIN chpagb b ON b.codigo = h.banco ");
    if (vendedor) sql += QStringLiteral("LEFT JOIN at_funario v ON v.codigo = r.vendor ");
    sql += QStringLiteral("LEFT JOIN cidades ci ON ci.codigo = c.municipio LEFT JOIN usuario u ON u.codigo = r.useratu "
                          "LEFT JOIN portador pt ON pt.codigo = r.portador WHERE r.posicao = 'AB'");
    if (p.descontados && p.receber) sql += QStringLiteral(" AND COALESCE(r.valordesc, 0) <> 0");
    if (p.filtraFilial) CondicaoIgual(sql, ps, u"r.codfil", u"filial", p.codfil);
    switch (p.periodo) {
    case PeriodoListagem::Vencimento: sql += entreDias(QStringLiteral("r.vencto"), p.inicio, p.fim, ps); break;
    case PeriodoListagem::Emissao: sql += entreDias(QStringLiteral("r.emissao"), p.inicio, p.fim, ps); break;
    // This range closes at 23:59:59 of the last day, so it sets its own two markers and does not
    // go through entreDias.
    case PeriodoListagem::DtStatus:
        sql += QStringLiteral(" AND r.dtstatus >= :d1 AND r.dtstatus <= :d2");
        ps.append({QStringLiteral("d1"), meiaNoite(p.inicio)});
        ps.append({QStringLiteral("d2"), fimDoDia(p.fim)});
        break;
    case PeriodoListagem::Protesto:
        // The protest day is the due date plus r.protesto days: due on 10 March with 5 gives 15
        // March, and that day is compared with the period. Documents with protesto at 0 or NULL
        // are left out.
        sql += QStringLiteral(" AND r.protesto > 0 AND %1 >= :d1 AND %1 <= :d2")
                   .arg(dl.somaDias(QStringLiteral("r.vencto"), QStringLiteral("r.protesto")));
        ps.append({QStringLiteral("d1"), p.inicio});
        ps.append({QStringLiteral("d2"), p.fim});
        break;
    }
    if (p.filtro == FiltroListagem::Vendedor) {
        CondicaoIgual(sql, ps, u"r.vendor", u"vend", p.codigo);
        FiltroCodigo(sql, ps, u"c.at_rota", u"rota", p.rota);
    }
    FiltroCodigo(sql, ps, u"r.portador", u"port", p.portador);
    // A listing of discounted documents ignores the chosen species.
    if (!p.descontados) sql += CondicaoEspecies(QStringLiteral("r.docto"), p.especies, p.excluiEspecies, ps);
    switch (p.ordem) {
    case OrdemListagem::Emissao: sql += QStringLiteral(" ORDER BY r.emissao, c.nome"); break;
    case OrdemListagem::Vencimento: sql += QStringLiteral(" ORDER BY r.vencto, c.nome"); break;
    case OrdemListagem::Especie: sql += QStringLiteral(" ORDER BY ESPECIE, r.vencto, c.nome"); break;
    case OrdemListagem::Nome: sql += QStringLiteral(" ORDER BY c.nome, r.vencto, r.valorab, r.emissao"); break;
    case OrdemListagem::Valor: sql += QStringLiteral(" ORDER BY r.valorab, r.vencto, c.nome"); break;
    case OrdemListagem::Cidade: sql += QStringLiteral(" ORDER BY c.municipio, r.vencto, c.nome"); break;
    case OrdemListagem::Portador: sql += QStringLiteral(" ORDER BY r.portador, r.vencto, c.nome"); break;
    }
    // The document's code breaks ties, so equal rows come out in the same order on each run. The
    // leading comma relies on the switch having written an ORDER BY; a new OrdemListagem value
    // needs its own case, or the statement ends in invalid SQL.
    sql += QStringLiteral(", r.codigo");
    c.sql = sql;
    c.parametros = ps;
    return c;
}

void ListagemFinanc(const ParametrosListagem &p, TDataSet &destino)
{
    // The order of steps matters: build the text, create and fill the temporary table, set the
    // guard that drops it, and then open the reader. The reader is declared after the guard and so
    // is destroyed first.
    const ConsultaListagem consulta = ConsultaListagemFinanc(p);
    for (const QString &comando : consulta.preparo) SQL_Executa(comando);
    Descarta descarta{consulta.temporaria};
    // read straight from the engine, without a dataset of the statement's
    // own columns: each value as the dataset's field would give it
    const tLinhasSql q(consulta.sql, consulta.parametros);

    // Phone numbers are joined to the customer's name in one case, receivables ordered by name.
    const bool telefones = p.receber && p.ordem == OrdemListagem::Nome;
    // the columns read on every row, found once
    const auto ix = [&q](const char *nome) {
        // A misspelt or missing column stops the report here, before any row is read, and does not
        // show up later as an index of -1.
        const int i = q.Coluna(QLatin1String(nome));
        if (i < 0) throw ESqlErro(QStringLiteral("Campo %1 não encontrado.").arg(QLatin1String(nome)));
        return i;
    };
    const int iCod = ix("codigo"), iPort = ix("Portador"), iDocto = ix("docto"), iParc = ix("parcela"), iRef = ix("refcia"),
              iQt = ix("parcelas"), iEmis = ix("emissao"), iVenc = ix("vencto"), iQuit = ix("dtquitado"), iStatus = ix("dtstatus"),
              iNome = ix("nome"), iObs = ix("obs"), iResp = ix("resp"), iF1 = ix("fone1"), iF2 = ix("fone2"), iFax = ix("fax"),
              iCid = ix("ncidade"), iTaxa = ix("taxa"), iValor = ix("valor"), iAb = ix("valorab"), iDesc = ix("valordesc"),
              iFil = ix("filial"), iVn = ix("vnome"), iVd = ix("vendor"), iEsp = ix("ESPECIE"), iMor = ix("morad"),
              iProt = ix("protesto"), iUs = ix("useratu"), iUn = ix("unome"), iBn = ix("bnome"), iBc = ix("bconta");
    // The lambdas below capture `l` by reference and read whatever row it stands on. The loop must
    // reuse this variable; declaring a new one in the for statement would leave them all reading
    // row 0.
    int l = 0;
    const auto texto = [&](int i) { return q.TextoAparado(l, i); };
    const auto nulo = [&](int i) { return q.Nulo(l, i); };
    const auto inteiro = [&](int i) { return int(q.Inteiro(l, i)); };
    const auto moeda = [&](int i) { return QVariant::fromValue(q.Moeda(l, i)); };
    // NULL becomes an invalid QDate, which is what JurosReceber tests to tell an untouched
    // document from a partly paid one.
    const auto dia = [&](int i) { return q.Nulo(l, i) ? QDate() : q.DataHora(l, i).date(); };
    // For the dataset NULL is wrapped as a null of type QDate, so the value still carries its type
    // though it has no content.
    const auto data = [&](int i) { return q.Nulo(l, i) ? QVariant(QMetaType::fromType<QDate>()) : QVariant(q.DataHora(l, i).date()); };
    // as a dataset's field gives a date with its time (NULL as a null text)
    const auto dataHora = [&](int i) { return q.Nulo(l, i) ? QVariant(QMetaType::fromType<QString>()) : QVariant(q.DataHora(l, i)); };
    QList<QVector<QVariant>> linhas;
    linhas.reserve(q.Linhas());
    for (l = 0; l < q.Linhas(); ++l) {
        const QString docto = texto(iDocto);
        // For document NF12, installment 1 of 3 and reference 55, a receivable reads "NF12-1/3 -
        // 55" and a payable "NF12-1/3 55". A payable whose number starts with CH shows bank name
        // and account in place of the reference.
        QString documento = docto + u'-' + texto(iParc) + u'/' + texto(iQt);
        const QString ref = texto(iRef);
        if (p.receber) {
            if (!ref.isEmpty()) documento += QStringLiteral(" - ") + ref;
        } else if (docto.startsWith(QLatin1String("CH"))) {
            documento += u' ' + texto(iBn) + QStringLiteral(" - ") + texto(iBc);
        } else {
            documento += u' ' + ref;
        }
        QString cnome = texto(iResp) + u'.' + texto(iNome);
        if (telefones) {
            if (!nulo(iF1)) cnome += QStringLiteral(" - TEL.: ") + texto(iF1);
            if (!nulo(iF2)) cnome += QStringLiteral(" - ") + texto(iF2);
            if (!nulo(iFax)) cnome += QStringLiteral(" - FAX.: ") + texto(iFax);
        }
        const Currency aberto = q.Moeda(l, iAb);
        const QDate vencto = dia(iVenc);
        // Receivables share the rates and grace days given with the report; payables take the
        // morad column of their own row. Both measure against p.hoje, passed in, so a report can
        // be computed for a chosen day.
        const Currency juros = p.receber ? JurosReceber(aberto, vencto, dia(iQuit), p.juros, p.multa, p.carencia, p.hoje)
                                         : JurosPagar(aberto, vencto, q.Moeda(l, iMor), p.hoje);
        const int protesto = inteiro(iProt);
        // The values are matched to the name and kind lists below by position alone, 25 in each,
        // so a column is added or moved in all three places. SUBTOTAL is open value plus interest:
        // 100.00 with 2.50 gives 102.50. The protest date is filled in for payables with protesto
        // above 0 and is a null date otherwise.
        linhas << QVector<QVariant>{
            inteiro(iCod), texto(iPort), documento, data(iEmis), data(iVenc), data(iQuit),
            dataHora(iStatus), texto(iNome), texto(iObs), cnome, texto(iCid), moeda(iTaxa), moeda(iValor),
            QVariant::fromValue(aberto), moeda(iDesc), inteiro(iFil),
            // without sales representatives the salesman column stays empty
            nulo(iVd) ? QString() : texto(iVd) + u'.' + texto(iVn), nulo(iVd) ? QVariant() : QVariant(inteiro(iVd)),
            texto(iEsp), moeda(iMor), protesto, texto(iUs) + u'.' + texto(iUn), QVariant::fromValue(juros),
            QVariant::fromValue(aberto + juros),
            !p.receber && protesto > 0 ? QVariant(vencto.addDays(protesto)) : QVariant(QMetaType::fromType<QDate>())};
    }
    // Both lists are static, built on the first call and then reused, which works because they
    // depend on no parameter.
    static const QStringList nomes{
        QStringLiteral("codigo"),   QStringLiteral("Portador"), QStringLiteral("Documento"), QStringLiteral("emissao"),
        QStringLiteral("vencto"),   QStringLiteral("dtquitado"), QStringLiteral("dtStatus"), QStringLiteral("nome"),
        QStringLiteral("obs"),      QStringLiteral("CNOME"),    QStringLiteral("ncidade"),   QStringLiteral("taxa"),
        QStringLiteral("valor"),    QStringLiteral("valorab"),  QStringLiteral("valordesc"), QStringLiteral("filial"),
        QStringLiteral("vendNome"), QStringLiteral("vendor"),   QStringLiteral("ESPECIE"),   QStringLiteral("morad"),
        QStringLiteral("protesto"), QStringLiteral("Usuario"),  QStringLiteral("JUROS"),     QStringLiteral("SUBTOTAL"),
        QStringLiteral("dtProtesto")};
    using T = TipoCampo;
    // Kinds are stated outright, so the dataset has the same structure when the listing returns no
    // rows.
    static const QList<TipoCampo> tipos{T::Inteiro, T::Texto,   T::Texto, T::Data,    T::Data,  T::Data,  T::DataHora,
                                        T::Texto,   T::Texto,   T::Texto, T::Texto,   T::Moeda, T::Moeda, T::Moeda,
                                        T::Moeda,   T::Inteiro, T::Texto, T::Inteiro, T::Texto, T::Moeda, T::Inteiro,
                                        T::Texto,   T::Moeda,   T::Moeda, T::Data};
    destino.CarregaLinhas(nomes, tipos, linhas);
}

void BoletosDescontados(const QDate &inicio, const QDate &fim, int cliente, bool usaVendedor, bool filtraFilial, int codfil,
                        TDataSet &destino)
{
    Parametros p;
    p << ParametroSql{QStringLiteral("d1"), meiaNoite(inicio)} << ParametroSql{QStringLiteral("d2"), fimDoDia(fim)};
    // The inner join to recbo limits the report to receivables that have a slip, and valordesc > 0
    // to those with a discounted amount. Document and customer are put together in SQL, the
    // dialect supplying the concatenation.
    QString sql = QStringLiteral("SELECT ") + concat({QStringLiteral("r.docto"), QStringLiteral("'/'"), QStringLiteral("r.parcela")}) +
                  QStringLiteral(" AS Documento, b.nossonum, r.vencto, r.valor, ") +
                  concat({QStringLiteral("c.codigo"), QStringLiteral("'.'"), QStringLiteral("c.nome")}) + QStringLiteral(" AS Nome, ");
    // The vendNome column exists just when salesmen are in use, so whoever reads the dataset has
    // to check the same flag. The join that defines v is added under this condition too; the two
    // must stay paired.
    if (usaVendedor) sql += concat({QStringLiteral("r.vendor"), QStringLiteral("'.'"), QStringLiteral("v.nome")}) + QStringLiteral(" AS vendNome, ");
    sql += QStringLiteral("r.codfil AS Filial, r.dtdesconto FROM receber r JOIN recbo b ON b.codrec = r.codigo "
                          "JOIN cliente c ON c.codigo = r.resp ");
    if (usaVendedor) sql += QStringLiteral("LEFT JOIN at_funario v ON v.codigo = r.vendor ");
    sql += QStringLiteral("LEFT JOIN usuario u ON u.codigo = r.useratu WHERE r.dtdesconto >= :d1 AND r.dtdesconto <= :d2 "
                          "AND r.valordesc > 0");
    if (filtraFilial) CondicaoIgual(sql, p, u"r.codfil", u"f", codfil);
    FiltroCodigo(sql, p, u"r.resp", u"c", cliente);
    AbreTipado(sql + QStringLiteral(" ORDER BY r.dtdesconto, r.docto, r.parcela"), p, destino,
               {{QStringLiteral("VENCTO"), TipoCampo::Data}, {QStringLiteral("DTDESCONTO"), TipoCampo::Data}});
}

// ---- cash-desk receipts -------------------------------------------------------------------------

QStringList EspeciesMovimento(const QString &movto)
{
    // The first two letters of each label are the species code. 'DV' offers two species, 'VE' the
    // common four plus CC and TK, and any other movement the common four.
    if (movto == u"DV") return {QStringLiteral("DN - Dinheiro"), QStringLiteral("CR - Crédito")};
    QStringList l{QStringLiteral("DN - Dinheiro"), QStringLiteral("CR - Crédito"), QStringLiteral("CH - Cheque"),
                  QStringLiteral("CT - Cartão")};
    if (movto == u"VE") l << QStringLiteral("CC - Carteira") << QStringLiteral("TK - Ticket");
    return l;
}

QString NomeEspecie(const QString &codigo)
{
    static const QHash<QString, QString> nomes{{QStringLiteral("DN"), QStringLiteral("Dinheiro")},
                                               {QStringLiteral("CH"), QStringLiteral("Cheque")},
                                               {QStringLiteral("CT"), QStringLiteral("Cartão")},
                                               {QStringLiteral("CR"), QStringLiteral("Crédito")},
                                               {QStringLiteral("CC"), QStringLiteral("Carteira")},
                                               {QStringLiteral("TK"), QStringLiteral("Ticket")}};
    // The trim lets a blank-padded code find its name. An unknown code is returned as its own
    // name, so it stays visible.
    const QString c = codigo.trimmed();
    return nomes.value(c, c);
}

QPair<QDateTime, QDateTime> JanelaCaixa(const QDate &d1, const QString &h1, const QDate &d2, const QString &h2)
{
    // Both times have to parse. If one is empty or malformed the other is dropped as well and the
    // window covers whole days: "08:00" with "25:10" gives 00:00:00 to 23:59:59.
    const QTime t1 = QTime::fromString(h1.trimmed(), QStringLiteral("hh:mm"));
    const QTime t2 = QTime::fromString(h2.trimmed(), QStringLiteral("hh:mm"));
    if (!t1.isValid() || !t2.isValid()) return {QDateTime(d1, QTime(0, 0)), QDateTime(d2, QTime(23, 59, 59))};
    // The end takes second 59 so that its minute is included: "18:30" closes at 18:30:59, and a
    // move at 18:30:40 is still inside.
    return {QDateTime(d1, t1), QDateTime(d2, QTime(t2.hour(), t2.minute(), 59))};
}

void RecebimentoCaixa(const ParametrosCaixa &p, TDataSet &destino)
{
    Parametros params;
    // The CASE takes its names from NomeEspecie, so report and code share one table of names. A
    // species added there must also be added to this list, or its bare code is printed.
    QString especie = QStringLiteral("CASE m.especie");
    for (const char *c : {"DN", "CH", "CT", "CR", "CC", "TK"})
        especie += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QLatin1String(c), NomeEspecie(QLatin1String(c)));
    especie += QStringLiteral(" ELSE m.especie END");
    QString resp, joins;
    // the document of each cash move found by its own key's index
    const QString documento = Dados().dialeto().inteiroDoTexto(QStringLiteral("TRIM(m.processo)"));
    // For 'RE' the move's processo is a settlement operation and the person is reached through its
    // settled documents. For the other movements it is the code of the return or sale itself.
    // Either way the alias d offers the resp that the customer join needs.
    if (p.movto == u"RE") {
        joins = QStringLiteral("LEFT JOIN recebido q ON q.codop = %1 LEFT JOIN receber d ON d.codigo = q.codigo ").arg(documento);
    } else {
        joins = QStringLiteral("LEFT JOIN %1 d ON d.codigo = %2 ")
                    .arg(p.movto == u"DV" ? QStringLiteral("devoluc") : QStringLiteral("venda"), documento);
    }
    params << ParametroSql{QStringLiteral("d1"), p.inicio} << ParametroSql{QStringLiteral("d2"), p.fim}
           << ParametroSql{QStringLiteral("mv"), p.movto};
    // One operation may settle several documents, and the joins then repeat the cash move for
    // each. That is why the value is a MAX: a receipt of 300.00 over three documents gives three
    // rows of 300.00, and a SUM would report 900.00.
    QString sql = QStringLiteral("SELECT m.processo, MAX(m.data) AS Data, MAX(") +
                  concat({QStringLiteral("c.codigo"), QStringLiteral("'.'"), QStringLiteral("c.nome")}) +
                  QStringLiteral(") AS Nome, MAX(%1) AS EspecieG, m.especie, m.ncaixa, MAX(").arg(especie) +
                  concat({QStringLiteral("m.coduser"), QStringLiteral("'.'"), QStringLiteral("u.nome")}) +
                  QStringLiteral(") AS Operador, MAX(m.codfil) AS Filial, MAX(m.valor) AS ValorRecebido FROM movpdv m "
                                 "LEFT JOIN usuario u ON u.codigo = m.coduser ") +
                  joins + QStringLiteral("LEFT JOIN cliente c ON c.codigo = d.resp WHERE m.data >= :d1 AND m.data <= :d2 "
                                         "AND m.movto = :mv AND m.especie NOT IN ('NN', 'FE')");
    // These conditions have to come before the GROUP BY, which is appended when the statement is
    // opened.
    if (p.filtraFilial) CondicaoIgual(sql, params, u"m.codfil", u"f", p.codfil);
    FiltroCodigo(sql, params, u"m.ncaixa", u"cx", p.caixa);
    if (!p.especie.isEmpty()) CondicaoIgual(sql, params, u"m.especie", u"esp", p.especie);
    AbreTipado(sql + QStringLiteral(" GROUP BY m.especie, m.ncaixa, m.processo ORDER BY m.especie, m.ncaixa, m.processo"), params,
               destino,
               {{QStringLiteral("DATA"), TipoCampo::DataHora}, {QStringLiteral("VALORRECEBIDO"), TipoCampo::Moeda},
                {QStringLiteral("FILIAL"), TipoCampo::Inteiro}, {QStringLiteral("NCAIXA"), TipoCampo::Inteiro}});
}

// ---- cash forecast ------------------------------------------------------------------------------

Currency PrevisaoVendas(const QDate &inicio, const QDate &fim, bool filtraFilial, int codfil)
{
    const Dialeto &dl = Dados().dialeto();
    Parametros ps{{QStringLiteral("d1"), meiaNoite(inicio)}, {QStringLiteral("d2"), fimDoDia(fim)}};
    // per sale: its value less the receivables and card rows it created
    QString sql = QStringLiteral("SELECT SUM(v.valor - COALESCE((SELECT SUM(r.valor) FROM receber r WHERE r.processo = v.codigo "
                                 "AND COALESCE(TRIM(r.fprocesso), '') = '' AND r.posicao <> 'CA'), 0) - "
                                 "COALESCE((SELECT SUM(k.valor) FROM icartao k WHERE k.nvenda = v.codigo), 0)), "
                                 "COUNT(DISTINCT %1) FROM venda v WHERE v.cancelado IS NULL AND v.data >= :d1 AND v.data <= :d2")
                      .arg(dl.soData(QStringLiteral("v.data")));
    if (filtraFilial) CondicaoIgual(sql, ps, u"v.codfil", u"f", codfil);
    TQuery q;
    SQL_Consulta(sql, ps, &q);
    const Currency total = q.Fields(0).AsCurrency();
    const int dias = q.Fields(1).AsInteger();
    // The divisor is the number of distinct days that had sales, not the length of the period:
    // 1000.00 over three such days gives 333.3333. A total of zero or less is returned undivided,
    // and the test on `dias` rules out a division by zero.
    if (total > Currency() && dias > 0) return (total / Currency(dias)).rounded(4);
    return total;
}

QList<LinhaPrevisao> PrevisaoCaixa(const QDate &inicio, const QDate &fim, bool comPrevisao, Currency previsao, bool filtraFilial,
                                   int codfil)
{
    const QString t = SQL_NomeTabelaTemp() + QStringLiteral("PrevCaixa");
    SQL_Executa(Dialeto::criaTemporaria(t, QStringLiteral("data %1 NOT NULL, arprom NUMERIC(9,2), archeq NUMERIC(9,2), "
                                                          "arcart NUMERIC(9,2), prevvnd NUMERIC(9,2), apagar NUMERIC(9,2)")
                                               .arg(Dialeto::tipoDataHora())));
    // Set right after the table is created, so an error in any statement below still drops it.
    Descarta descarta{t};
    Parametros base;
    // The filter text and `base` are shared by the four INSERTs that follow. Its columns carry no
    // alias because it is applied to receber and pagar alike, and it starts with " AND", which is
    // why the payables' statement opens with WHERE 1 = 1.
    QString filtro = entreDias(QStringLiteral("vencto"), inicio, fim, base) + QStringLiteral(" AND posicao = 'AB'");
    if (filtraFilial) CondicaoIgual(filtro, base, u"codfil", u"f", codfil);
    const QString especie = QStringLiteral("SUBSTR(docto, 1, 2)");
    MsgStatus(QStringLiteral("Processando recebimentos..."));
    // Receivables are split by the first two letters of the document into three INSERTs that do
    // not overlap: everything but CT and CH, then CH, then CT. This first group is reduced by the
    // discounted amount: 500.00 open with 200.00 discounted adds 300.00.
    SQL_Executa(QStringLiteral("INSERT INTO %1 (data, arprom, archeq, arcart) SELECT vencto, SUM(valorab) - "
                               "SUM(COALESCE(valordesc, 0)), 0, 0 FROM receber WHERE %2 NOT IN ('CT', 'CH')%3 GROUP BY vencto")
                    .arg(t, especie, filtro),
                base);
    SQL_Executa(QStringLiteral("INSERT INTO %1 (data, arprom, archeq, arcart) SELECT vencto, 0, SUM(valorab), 0 FROM receber "
                               "WHERE %2 = 'CH'%3 GROUP BY vencto")
                    .arg(t, especie, filtro),
                base);
    SQL_Executa(QStringLiteral("INSERT INTO %1 (data, arprom, archeq, arcart) SELECT vencto, 0, 0, SUM(valorab) FROM receber "
                               "WHERE %2 = 'CT'%3 GROUP BY vencto")
                    .arg(t, especie, filtro),
                base);
    MsgStatus(QStringLiteral("Processando A Pagar..."));
    SQL_Executa(QStringLiteral("INSERT INTO %1 (data, apagar) SELECT vencto, SUM(valorab) FROM pagar WHERE 1 = 1%2 GROUP BY vencto")
                    .arg(t, filtro),
                base);
    // Each row gets the same daily forecast, and the MAX in the final query then counts it once
    // per day; a SUM would multiply it by the day's rows. A day without open documents has no row
    // and so shows no forecast.
    if (comPrevisao) SQL_Executa(QStringLiteral("UPDATE %1 SET prevvnd = :p").arg(t), {{QStringLiteral("p"), QVariant::fromValue(previsao)}});
    // The payables' rows were inserted without the receipt columns, and prevvnd is still NULL when
    // no forecast was asked for. Without this step a day holding nothing but payables would sum to
    // NULL. The apagar column gets its COALESCE in the query below.
    for (const char *c : {"arprom", "archeq", "arcart", "prevvnd"})
        SQL_Executa(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL").arg(t, QLatin1String(c)));
    MsgStatus(QStringLiteral("Aguarde, organizando..."));
    const QString dia = Dados().dialeto().soData(QStringLiteral("data"));
    TQuery q;
    // Grouping by the day alone merges rows whose due dates hold different times, along with the
    // separate rows for receipts, cheques, cards and payables. MIN(data) then stands for the day
    // and keeps the list in date order.
    SQL_Consulta(QStringLiteral("SELECT MIN(data), SUM(arprom), SUM(archeq), SUM(arcart), MAX(prevvnd), SUM(COALESCE(apagar, 0)) "
                                "FROM %1 GROUP BY %2 ORDER BY MIN(data)")
                     .arg(t, dia),
                 &q);
    QList<LinhaPrevisao> linhas;
    for (; !q.Eof(); q.Next()) {
        LinhaPrevisao l;
        l.data = q.Fields(0).AsDate();
        l.carteira = q.Fields(1).AsCurrency();
        l.cheque = q.Fields(2).AsCurrency();
        l.cartao = q.Fields(3).AsCurrency();
        l.previsao = q.Fields(4).AsCurrency();
        l.pagar = q.Fields(5).AsCurrency();
        linhas << l;
    }
    return linhas;
}

// ---- settled and cancelled documents ----------------------------------------------------------

void DocumentosQuitados(const ParametrosQuitados &p, TDataSet &destino)
{
    const QString tabela = p.receber ? QStringLiteral("receber") : QStringLiteral("pagar");
    const QString quitacoes = p.receber ? QStringLiteral("recebido") : QStringLiteral("pago");
    const QString operacoes = p.receber ? QStringLiteral("recop") : QStringLiteral("pagop");
    Parametros ps;
    // The result has one row per settlement line, so a document paid in two parts appears twice.
    // Total adds the adjustment with its sign: 100.00 with -5.00 gives 95.00. The COALESCE on
    // op.posicao keeps lines whose operation is not found, as a comparison with NULL would discard
    // them.
    QString sql = QStringLiteral("SELECT r.docto, r.parcela, r.refcia, r.resp, c.nome AS Nome, c.fone1, c.fone2, r.vencto, "
                                 "p.dtstatus, p.descacres, p.valor, p.valor + COALESCE(p.descacres, 0) AS Total, r.emissao, "
                                 "p.dtquitado, op.codigo AS Processo, ") +
                  concat({QStringLiteral("p.useratu"), QStringLiteral("'.'"), QStringLiteral("u.nome")}) + QStringLiteral(" AS Operador, ") +
                  concat({QStringLiteral("r.portador"), QStringLiteral("'.'"), QStringLiteral("pt.nome")}) + QStringLiteral(" AS Portador, ") +
                  concat({QStringLiteral("op.codfil"), QStringLiteral("'.'"), QStringLiteral("f.nome")}) +
                  QStringLiteral(" AS Filial FROM %1 r JOIN %2 p ON p.codigo = r.codigo LEFT JOIN cliente c ON c.codigo = r.resp "
                                 "LEFT JOIN %3 op ON op.codigo = p.codop LEFT JOIN usuario u ON u.codigo = p.useratu "
                                 "LEFT JOIN filiais f ON f.codigo = op.codfil LEFT JOIN portador pt ON pt.codigo = r.portador "
                                 "WHERE COALESCE(op.posicao, 'F') <> 'C'")
                      .arg(tabela, quitacoes, operacoes);
    // A reversed operation settles nothing: its lines stay, emptied into
    // "transferido", with no settlement date and the operation's status time
    // moved to the reversal; no period lists them.
    switch (p.periodo) {
    case PeriodoQuitados::Quitacao: sql += entreDias(QStringLiteral("p.dtquitado"), p.inicio, p.fim, ps); break;
    // This period tests the operation's own time, so lines without an operation, which pass the
    // condition above, are dropped here.
    case PeriodoQuitados::Processamento:
        sql += QStringLiteral(" AND op.dtstatus >= :d1 AND op.dtstatus <= :d2");
        ps.append({QStringLiteral("d1"), meiaNoite(p.inicio)});
        ps.append({QStringLiteral("d2"), fimDoDia(p.fim)});
        break;
    case PeriodoQuitados::Emissao: sql += entreDias(QStringLiteral("r.emissao"), p.inicio, p.fim, ps); break;
    case PeriodoQuitados::Vencimento: sql += entreDias(QStringLiteral("r.vencto"), p.inicio, p.fim, ps); break;
    }
    // The extra issue-date range uses the prefix "e", giving :e1 and :e2 beside the :d1 and :d2 of
    // the main period. Both ranges apply together.
    if (p.filtroEmissao) sql += entreDias(QStringLiteral("r.emissao"), p.emissao1, p.emissao2, ps, QStringLiteral("e"));
    if (p.filtraFilial) CondicaoIgual(sql, ps, u"p.codfil", u"filial", p.codfil);
    sql += CondicaoEspecies(QStringLiteral("r.docto"), p.especies, p.excluiEspecies, ps);
    // The salesman and, further down, the route are filtered for receivables alone; for payables
    // these two parameters have no effect.
    if (p.receber) FiltroCodigo(sql, ps, u"r.vendor", u"vend", p.vendedor);
    FiltroCodigo(sql, ps, u"p.useratu", u"oper", p.operador);
    FiltroCodigo(sql, ps, u"r.resp", u"resp", p.pessoa);
    FiltroCodigo(sql, ps, u"r.portador", u"port", p.portador);
    if (p.receber) FiltroCodigo(sql, ps, u"c.at_rota", u"rota", p.rota);
    if (!p.localOp.isEmpty()) CondicaoIgual(sql, ps, u"op.localop", u"local", p.localOp);
    switch (p.ordem) {
    case OrdemQuitados::Nome: sql += QStringLiteral(" ORDER BY c.nome, p.dtquitado, r.vencto"); break;
    case OrdemQuitados::Quitacao: sql += QStringLiteral(" ORDER BY p.dtquitado, c.nome, r.vencto"); break;
    case OrdemQuitados::Vencimento: sql += QStringLiteral(" ORDER BY r.vencto, c.nome, p.dtquitado"); break;
    case OrdemQuitados::Emissao: sql += QStringLiteral(" ORDER BY r.emissao, c.nome, p.dtquitado"); break;
    case OrdemQuitados::Portador: sql += QStringLiteral(" ORDER BY r.portador, c.nome, p.dtquitado"); break;
    }
    // The code and the status time settle ties, the latter between several payments of one
    // document. As the comma shows, the switch must already have written an ORDER BY.
    sql += QStringLiteral(", r.codigo, p.dtstatus");
    TQuery q;
    SQL_Consulta(sql, ps, &q);
    // The two positions are looked up once and used for all rows; they remain valid in the lambda
    // because it is handed the same query.
    const int iVenc = q.FieldByName(QStringLiteral("vencto")).Index(), iQuit = q.FieldByName(QStringLiteral("dtquitado")).Index();
    CopiaComColunas(q, destino, {QStringLiteral("NDIAS")}, [&](TDataSet &r) {
        // Days from settlement to due date, so early payment is positive: due on 10 March, paid on
        // the 5th gives 5, paid on the 12th gives -2. QDate::daysTo returns 0 when either date is
        // invalid.
        return QVector<QVariant>{int(r.Fields(iQuit).AsDate().daysTo(r.Fields(iVenc).AsDate()))};
    }, {{QStringLiteral("VENCTO"), TipoCampo::Data}, {QStringLiteral("DTQUITADO"), TipoCampo::Data},
        {QStringLiteral("EMISSAO"), TipoCampo::Data}, {QStringLiteral("TOTAL"), TipoCampo::Moeda},
        {QStringLiteral("DESCACRES"), TipoCampo::Moeda}, {QStringLiteral("VALOR"), TipoCampo::Moeda}});
}

void Cancelados(const ParametrosCancelados &p, TDataSet &destino)
{
    Parametros params;
    const QString tabela = p.receber ? QStringLiteral("receber") : QStringLiteral("pagar");
    // Here the branch is a fixed condition, with no flag to switch it off, so p.codfil must be a
    // real branch code for rows to appear.
    params << ParametroSql{QStringLiteral("d1"), meiaNoite(p.inicio)} << ParametroSql{QStringLiteral("d2"), fimDoDia(p.fim)}
           << ParametroSql{QStringLiteral("f"), p.codfil};
    // The customer join is an inner one, while the two joins to usuario are outer, so a cancelled
    // document without a supervisor is still listed.
    QString sql = QStringLiteral("SELECT ") + concat({QStringLiteral("r.docto"), QStringLiteral("'/'"), QStringLiteral("r.parcela")}) +
                  QStringLiteral(" AS Documento, r.vencto, ") +
                  concat({QStringLiteral("c.nome"), QStringLiteral("' - '"), QStringLiteral("c.codigo")}) +
                  QStringLiteral(" AS Nome, r.valor, r.valorab, r.dtstatus, ") +
                  concat({QStringLiteral("r.useratu"), QStringLiteral("'. '"), QStringLiteral("u.nome")}) + QStringLiteral(" AS Operador, ") +
                  concat({QStringLiteral("r.codsup"), QStringLiteral("'. '"), QStringLiteral("s.nome")}) +
                  QStringLiteral(" AS Supervisor FROM %1 r JOIN cliente c ON c.codigo = r.resp LEFT JOIN usuario u ON u.codigo = r.useratu "
                                 "LEFT JOIN usuario s ON s.codigo = r.codsup WHERE r.dtstatus >= :d1 AND r.dtstatus <= :d2 "
                                 "AND r.codfil = :f AND r.posicao = 'CA'")
                      .arg(tabela);
    FiltroCodigo(sql, params, u"r.resp", u"resp", p.pessoa);
    FiltroCodigo(sql, params, u"r.useratu", u"oper", p.operador);
    FiltroCodigo(sql, params, u"r.codsup", u"sup", p.supervisor);
    // Just the due date is forced to a plain date; dtstatus is left as the query gives it.
    AbreTipado(sql + QStringLiteral(" ORDER BY r.dtstatus, r.codigo"), params, destino, {{QStringLiteral("VENCTO"), TipoCampo::Data}});
}

// ---- overdue customers and the credit bureau --------------------------------------------------

void ClientesEmAtraso(const ParametrosAtraso &p, TDataSet &destino)
{
    // Table, figures and DROP all run within this transaction. An exception on the way leaves the
    // function without reaching tr.Confirma().
    TransacaoSql tr;
    const QString t = SQL_NomeTabelaTemp() + QStringLiteral("_RelCliAtrasoSimples");
    SQL_Executa(Dialeto::criaTemporaria(t, QStringLiteral("CODIGO NUMERIC(6), ABERTO NUMERIC(12,2), DTVENCIDO %1, "
                                                          "VENCIDO NUMERIC(12,2), VENCER NUMERIC(12,2)")
                                               .arg(Dialeto::tipoDataHora())));
    Parametros ps;
    QString filial;
    if (p.filtraFilial) {
        filial = QStringLiteral(" AND r.codfil = :f");
        ps.append({QStringLiteral("f"), p.codfil});
    }
    // Each statement starts from a copy of the branch parameter and adds the markers it uses
    // itself: d1, d2 and perhaps cod here, d1 for the overdue sum, d2 for the amounts still to
    // fall due.
    Parametros ins = ps;
    // This INSERT decides who is listed: customers with an open document due within the period.
    // Someone whose debts are all older gets no row, and the UPDATEs below add none. DTVENCIDO is
    // the earliest due date inside the period.
    QString sql = QStringLiteral("INSERT INTO %1 (CODIGO, ABERTO, DTVENCIDO) SELECT r.resp, SUM(r.valorab), MIN(r.vencto) "
                                 "FROM receber r JOIN cliente c ON c.codigo = r.resp WHERE r.posicao = 'AB'")
                      .arg(t) +
                  entreDias(QStringLiteral("r.vencto"), p.inicio, p.fim, ins) + filial;
    if (p.filtro == FiltroAtraso::Pessoa) sql += QStringLiteral(" AND r.resp = :cod");
    if (p.filtro == FiltroAtraso::Segmento) sql += QStringLiteral(" AND c.segto = :cod");
    if (p.filtro != FiltroAtraso::Nenhum) ins.append({QStringLiteral("cod"), p.codigo});
    SQL_Executa(sql + QStringLiteral(" GROUP BY r.resp"), ins);
    Parametros antes = ps;
    antes.append({QStringLiteral("d1"), meiaNoite(p.inicio)});
    // The three sums split open debt at the period's edges. For 1 to 31 March, a document due on
    // 20 February goes to VENCIDO, one due on 10 March to ABERTO and one due on 5 April to VENCER.
    SQL_Executa(QStringLiteral("UPDATE %1 SET VENCIDO = (SELECT SUM(r.valorab) FROM receber r WHERE r.resp = %1.CODIGO "
                               "AND r.posicao = 'AB' AND r.vencto < :d1%2)")
                    .arg(t, filial),
                antes);
    if (!p.ignoraAVencer) {
        Parametros depois = ps;
        // The bound is the midnight after the last day, the same point where entreDias stops, so a
        // document due on that day at any hour is counted in ABERTO and not again in VENCER.
        depois.append({QStringLiteral("d2"), meiaNoite(p.fim.addDays(1))});
        SQL_Executa(QStringLiteral("UPDATE %1 SET VENCER = (SELECT SUM(r.valorab) FROM receber r WHERE r.resp = %1.CODIGO "
                                   "AND r.posicao = 'AB' AND r.vencto >= :d2%2)")
                        .arg(t, filial),
                    depois);
    }
    // A SUM over no rows is NULL, and VENCER is never filled when ignoraAVencer is set; both cases
    // become 0 for the report.
    for (const char *c : {"ABERTO", "VENCIDO", "VENCER"})
        SQL_Executa(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL").arg(t, QLatin1String(c)));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT c.codigo, c.nome AS NOME, c.spc AS SPC, c.limite AS LIMITE, t.VENCIDO, t.ABERTO, t.VENCER, "
                                "t.DTVENCIDO AS dtvencido FROM %1 t JOIN cliente c ON c.codigo = t.CODIGO ORDER BY c.nome, c.codigo")
                     .arg(t),
                 &q);
    // The rows have to be copied into `destino` before the DROP, since the query reads from the
    // temporary table.
    CopiaComColunas(q, destino, {}, {},
                    {{QStringLiteral("SPC"), TipoCampo::Data}, {QStringLiteral("DTVENCIDO"), TipoCampo::Data},
                     {QStringLiteral("LIMITE"), TipoCampo::Moeda}, {QStringLiteral("VENCIDO"), TipoCampo::Moeda},
                     {QStringLiteral("ABERTO"), TipoCampo::Moeda}, {QStringLiteral("VENCER"), TipoCampo::Moeda}});
    SQL_Executa(QStringLiteral("DROP TABLE ") + t);
    tr.Confirma();
}

void ClientesSpc(OpcaoSpc opcao, TDataSet &destino)
{
    // The inner SELECT is wrapped as x so that the conditions below can use the computed VENCIDO
    // by name. That figure is the open debt due before the customer's own spc date, not before
    // today. ULTPAGTO is the latest status time among the customer's 'PG' documents.
    QString sql = QStringLiteral("SELECT * FROM (SELECT c.codigo AS Resp, c.nome AS NOME, c.cpfcgc AS CPFCGC, c.spc AS SPC, "
                                 "COALESCE((SELECT SUM(r.valorab) FROM receber r WHERE r.resp = c.codigo AND r.posicao = 'AB' "
                                 "AND r.vencto < c.spc), 0) AS VENCIDO, (SELECT MAX(r.dtstatus) FROM receber r "
                                 "WHERE r.resp = c.codigo AND r.posicao = 'PG') AS ULTPAGTO FROM cliente c "
                                 "WHERE c.spc IS NOT NULL) x");
    // The two conditions complement each other because VENCIDO is already 0 where there is no
    // debt; with a NULL a customer would match neither. Any other option adds no condition and
    // lists both groups.
    if (opcao == OpcaoSpc::ComDebito) sql += QStringLiteral(" WHERE x.VENCIDO > 0");
    if (opcao == OpcaoSpc::SemDebito) sql += QStringLiteral(" WHERE x.VENCIDO <= 0");
    // The statement has no markers, hence the empty parameter list. The kinds are given because
    // several columns are computed, and ULTPAGTO is cut to its date.
    AbreTipado(sql + QStringLiteral(" ORDER BY x.NOME, x.Resp"), {}, destino,
               {{QStringLiteral("SPC"), TipoCampo::Data}, {QStringLiteral("ULTPAGTO"), TipoCampo::Data},
                {QStringLiteral("VENCIDO"), TipoCampo::Moeda}, {QStringLiteral("RESP"), TipoCampo::Inteiro}});
}

}  // namespace relatfinanc
