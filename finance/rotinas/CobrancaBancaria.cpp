/*
 * Lists the slips issued for receivables, sends them to the bank in a remittance file and settles
 * the receivables from the bank's return file. The shared state is the slip table recbo: a null
 * remessa means not yet sent, and posicao holds 'A' for an open slip, 'F' for a closed one and 'C'
 * for a cancelled one. A remittance numbers its slips, fills a title for each and commits only
 * once the file is in place. A return goes the other way: both file formats are read into one kind
 * of title, each title is matched to a receivable by number and account, and those that pass the
 * checks are settled together in one transaction. The remaining titles are listed with a reason.
 */
#include "finance/rotinas/CobrancaBancaria.h"

#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTitulo.h"
#include "bank_slips/bancos/BolCob104.h"
#include "finance/rotinas/UnitBoleto.h"
#include "finance/rotinas/u_CtrlFinanc.h"
#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/FiltrosSql.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Util.h"
#include "stock/posting/Coletor.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

namespace {

// Key of the exclusive lock that GerarRemessaBoletos takes; other code that hands out remittance
// numbers has to lock on the same value, or the lock protects nothing.
constexpr qint64 kTravaRemessa = qint64(0x52454D) << 16;   // "REM"

// Both money types count ten-thousandths, so the raw value passes across with no rounding: R$12,34
// is 123400 on either side, and one centavo is 100 raw units.
Currency deBol(const TBolMoeda &m) { return Currency::fromRaw(m.DezMilesimos()); }
TBolMoeda bol(Currency c) { return TBolMoeda::DeDezMilesimos(c.raw()); }

// Reduces a number to its digits without leading zeros, so that texts padded to different widths
// compare equal. The last digit is kept even when it is zero: "00012-3" gives "123", "000" gives
// "0", and a text with no digits gives an empty one.
QString semZeros(const QString &t)
{
    QString d = tUtil::SoNumeros(t);
    int i = 0;
    while (i < d.size() - 1 && d[i] == QLatin1Char('0')) ++i;
    return d.mid(i);
}

// The hook lives in a function-local static, so it exists from its first use whatever the order in
// which other static objects start. It stays empty until SetAbreListaRetorno fills it, and
// gravaLista then opens the list itself.
std::function<void(const QString &)> &abreLista()
{
    static std::function<void(const QString &)> f;
    return f;
}
std::function<void(const QString &)> &abrePasta()
{
    static std::function<void(const QString &)> f;
    return f;
}

QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// ---- slips consult ------------------------------------------------------------

QString SqlConsultaBoletos(const tFiltroBoletos &f, QList<QPair<QString, QVariant>> &p)
{
    // Returns the SQL and appends its bind values to p, so the caller must run both together. The
    // code after these checks relies on MsgAlertaAborta not returning.
    if (!f.dt1.isValid() || !f.dt2.isValid()) MsgAlertaAborta(QStringLiteral("Favor informar o período."));
    if (f.dt1 > f.dt2) MsgAlertaAborta(QStringLiteral("Data inicial não pode ser maior que final."));
    // A slip marked as altered shows its own values, the others those of the receivable. A null
    // flag counts as not altered. The condition goes into both CASE expressions, because arg
    // replaces every occurrence of %1.
    const QString alt = QStringLiteral("COALESCE(b.receberalterado, '0') = '1'");
    QString sql = QStringLiteral(
        "SELECT r.codigo AS CODRECEBER, TRIM(r.docto) || '/' || TRIM(r.parcela) AS Documento, b.posicao, r.emissao, r.vencto, "
        "r.resp, c.nome, c.cpfcgc, CASE WHEN %1 THEN b.valor ELSE r.valor END AS valor, "
        "CASE WHEN %1 THEN b.valorab ELSE r.valorab END AS valorab, "
        "CAST(b.banco AS VARCHAR(6)) || '.' || COALESCE(k.nome, '') AS Banco, b.banco AS codbanco, b.nossonum AS nossoNum, "
        "b.dtremessa AS DTREMESSA, b.remessa AS Remessa, b.digitavel, b.barras, "
        "CAST(b.coduser AS VARCHAR(6)) || '.' || COALESCE(u.nome, '') AS Operador "
        "FROM receber r JOIN recbo b ON b.codrec = r.codigo LEFT JOIN usuario u ON u.codigo = b.coduser "
        "LEFT JOIN cliente c ON c.codigo = r.resp LEFT JOIN chpagb k ON k.codigo = b.banco WHERE ")
                      .arg(alt);
    sql += (f.porEmissao ? QStringLiteral("r.emissao") : QStringLiteral("r.vencto")) + QStringLiteral(" BETWEEN :d1 AND :d2");
    p.append({QStringLiteral("d1"), QDateTime(f.dt1, QTime(0, 0))});
    // The range ends at the last second of the final day, so that rows stored with a time of day
    // on that date are still found.
    p.append({QStringLiteral("d2"), QDateTime(f.dt2, QTime(23, 59, 59))});
    switch (f.posicao) {
    // An open slip whose receivable has nothing left to pay is left out, as when the document was
    // settled by another route.
    case 1: sql += QStringLiteral(" AND b.posicao = 'A' AND r.valorab > 0"); break;
    case 2: sql += QStringLiteral(" AND b.posicao = 'F'"); break;
    case 3: sql += QStringLiteral(" AND b.posicao = 'C'"); break;
    case 4: sql += QStringLiteral(" AND b.remessa IS NULL"); break;
    default: break;
    }
    // The cases can share the parameter name x because one case runs per call, which binds it at
    // most once.
    switch (f.filtro) {
    case 1: CondicaoIgual(sql, p, u"r.resp", u"x", f.codigo); break;
    case 2: CondicaoIgual(sql, p, u"b.digitavel", u"x", f.texto.trimmed()); break;
    case 3: CondicaoIgual(sql, p, u"b.barras", u"x", f.texto.trimmed()); break;
    // The text is bound as typed, with no wildcard added: a partial search works when the user
    // types the % himself.
    case 4: sql += QStringLiteral(" AND b.nossonum LIKE :x"); p.append({QStringLiteral("x"), f.texto.trimmed()}); break;
    case 5: CondicaoIgual(sql, p, u"b.remessa", u"x", f.codigo); break;
    case 6: CondicaoIgual(sql, p, u"b.banco", u"x", f.codigo); break;
    case 7:
        if (f.v1 > f.v2) MsgAlertaAborta(QStringLiteral("Valor inicial não pode ser maior que final."));
        sql += QStringLiteral(" AND r.valor BETWEEN :v1 AND :v2");
        p.append({QStringLiteral("v1"), QVariant::fromValue(f.v1)});
        p.append({QStringLiteral("v2"), QVariant::fromValue(f.v2)});
        break;
    default: break;
    }
    // The branch condition is dropped in multi-analysis, so slips of all branches come back;
    // ConfereRemessa refuses to build a remittance from such a list.
    if (!f.multiAnalise) CondicaoIgual(sql, p, u"r.codfil", u"f", f.filial);
    return sql + QStringLiteral(" ORDER BY b.nossonum");
}

void ReceberParaBoleto(int filial, int resp, int numero, const QString &parcela, TQuery *q)
{
    // Offers the receivables that can still get a slip: open, of this branch, and with no slip
    // other than cancelled ones, so that cancelling a slip makes its receivable available again.
    // Documents beginning with CH or CT are kept out.
    QString sql = QStringLiteral(
        "SELECT r.codigo, r.docto, r.parcela, r.emissao, r.vencto, r.valorab, r.resp, c.nome FROM receber r "
        "LEFT JOIN cliente c ON c.codigo = r.resp WHERE r.codfil = :f AND r.posicao = 'AB' AND r.processo <> -1 "
        "AND r.docto NOT LIKE 'CH%' AND r.docto NOT LIKE 'CT%' "
        "AND NOT EXISTS (SELECT 1 FROM recbo b WHERE b.codrec = r.codigo AND b.posicao <> 'C')");
    ParametrosSql p{{QStringLiteral("f"), filial}};
    if (resp > 0) CondicaoIgual(sql, p, u"r.resp", u"r", resp);
    if (numero > 0) {
        sql += QStringLiteral(" AND r.docto LIKE :d");
        // The number is padded to six digits and matched at the end of the document: 123 becomes
        // "%000123", which finds "NF-000123" but not "NF-001123".
        p.append({QStringLiteral("d"), QStringLiteral("%") + QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'))});
    }
    if (!parcela.trimmed().isEmpty()) CondicaoIgual(sql, p, u"r.parcela", u"p", parcela.trimmed());
    SQL_Consulta(sql + QStringLiteral(" ORDER BY r.vencto, r.codigo"), p, q);
}

// ---- remittance -----------------------------------------------------------------

QString PastaRemessa(int filial)
{
    tDaoFilial fil;
    fil.Carrega(filial);
    // the trade name names one folder: nothing in it may climb out of "boleto"
    QString nome = fil.GetFantasia().trimmed();
    // Separators, colons and control characters become underscores, so "A/B: C" gives the single
    // folder "A_B_ C".
    for (QChar &c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32) c = QLatin1Char('_');
    // An empty name or one made of dots would point at "boleto" itself or at its parent, so the
    // branch number names the folder instead, as in "filial3".
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) nome = QStringLiteral("filial") + QString::number(filial);
    return ComBarra(Pastas().programa) + QStringLiteral("boleto/") + nome + QStringLiteral("/");
}

// Remittance 12 is named "cb000012.REM"; a number above six digits makes the name longer and is
// not cut.
QString NomeArquivoRemessa(int numero) { return QStringLiteral("cb%1.REM").arg(numero, 6, 10, QLatin1Char('0')); }

// The sequence runs over the whole slip table, shared by all accounts and branches. As it is the
// highest number still in use plus one, withdrawing the latest remittance gives its number out
// again. Call it with the remittance lock held, or two callers can read the same maximum.
int ProximaRemessa()
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT MAX(remessa) AS n FROM recbo"), &q);
    return q.FieldByName(QStringLiteral("n")).AsInteger() + 1;
}

void ConfereRemessa(bool filtroBanco, bool multiAnalise)
{
    // A remittance file belongs to one account, hence the bank filter, and GerarRemessaBoletos
    // works for a single branch, hence the refusal of multi-analysis.
    if (!filtroBanco) MsgAlertaAborta(QStringLiteral("Para gerar a remessa é obrigatório filtrar a consulta pelo Banco."));
    if (multiAnalise)
        MsgAlertaAborta(QStringLiteral("Não é permitido gerar remessa de boletos em Multi-Análises.\nDesabilite para prosseguir."));
}

bool PreencheTituloRemessa(TBolTitulo &t, int conta, const QString &nossoNumero, int filial)
{
    // Fills t from the slip, its receivable, client, account and branch. The client and the city
    // are outer joins, so a receivable without them still yields a title with those fields blank,
    // while a missing account yields none.
    TQuery q;
    SQL_Consulta(QStringLiteral(
                     "SELECT b.nossonum, r.codigo, r.docto, r.valor, r.emissao, r.vencto, r.codfil, c.nome, c.cpfcgc, c.endereco, "
                     "c.numero, c.complem, c.bairro, c.cep, m.nome AS cidade, m.uf, k.nbanco, k.agencia, k.dvagencia, k.conta, "
                     "k.dvconta, k.infoaux, k.codtransmissao, k.diasbaixa, k.cedente, k.carteira, k.variacao, k.instrucao "
                     "FROM recbo b JOIN receber r ON r.codigo = b.codrec JOIN chpagb k ON k.codigo = b.banco "
                     "LEFT JOIN cliente c ON c.codigo = r.resp LEFT JOIN cidades m ON m.codigo = c.municipio "
                     "WHERE b.nossonum = :n AND b.banco = :b AND r.codfil = :f"),
                 {{QStringLiteral("n"), nossoNumero.trimmed()}, {QStringLiteral("b"), conta}, {QStringLiteral("f"), filial}}, &q);
    // Leaves before t is touched when the number does not exist on this account and branch; the
    // caller then skips the slip.
    if (q.IsEmpty()) return false;
    auto s = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
    tDaoFilial fil;
    fil.Carrega(q.FieldByName(QStringLiteral("codfil")).AsInteger());
    const QString nbanco = s("nbanco");

    t.LayoutNN = lnC7_N10;
    TBolContaBancaria &cb = t.Cedente.ContaBancaria;
    cb.Banco.DefinirCodigo(nbanco);
    // Account data may be stored with dots and dashes; the title gets the digits alone.
    cb.CodigoAgencia = tUtil::SoNumeros(s("agencia"));
    cb.DigitoAgencia = tUtil::SoNumeros(s("dvagencia"));
    cb.NumeroConta = tUtil::SoNumeros(s("conta"));
    cb.DigitoConta = tUtil::SoNumeros(s("dvconta"));
    cb.Convenio = tUtil::SoNumeros(s("infoaux"));
    cb.NomeCliente = fil.GetNome();
    t.Referencia = s("codtransmissao");
    t.DataProcessamento = QDate::currentDate();
    const QDate vencto = q.FieldByName(QStringLiteral("vencto")).AsDate();
    // Sets the date on which Caixa gives the slip back unpaid, counted from the due date: 10/03
    // with 30 days gives 09/04. ConfereContaBancaria holds the number of days between 15 and 99
    // for this bank.
    if (nbanco == QLatin1String("104")) t.DataBaixa = vencto.addDays(q.FieldByName(QStringLiteral("diasbaixa")).AsInteger());
    const QString cedente = s("cedente");
    // A cedente that differs from the account number is taken as the assignor's own code and sent
    // without a digit. When both are equal, and for bank 001 in every case, the account number and
    // its digit take that place.
    if (s("conta") != cedente && nbanco != QLatin1String("001")) {
        t.Cedente.CodigoCedente = cedente;
        t.Cedente.DigitoCodigoCedente.clear();
    } else {
        t.Cedente.CodigoCedente = cb.NumeroConta;
        t.Cedente.DigitoCodigoCedente = cb.DigitoConta;
    }
    // These bank rules override the general choice above and must stay after it. For 756 only the
    // digit changes, to the last character of the cedente.
    if (nbanco == QLatin1String("756")) t.Cedente.DigitoCodigoCedente = cedente.right(1);
    // Caixa's code as its slip carries it (GerarBoleto): the last character
    // is the code's digit, which the remittance does not send.
    if (nbanco == QLatin1String("104") && !cedente.isEmpty()) {
        // A cedente "1234567" goes out as code "123456" with digit "7".
        t.Cedente.CodigoCedente = cedente.left(cedente.size() - 1);
        t.Cedente.DigitoCodigoCedente = cedente.right(1);
    }
    t.Carteira = s("carteira");
    t.VariacaoCarteira = s("variacao");
    t.Cedente.Nome = fil.GetNome();
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = tUtil::SoNumeros(fil.GetCNPJ());

    const QString cpf = tUtil::SoNumeros(s("cpfcgc"));
    t.Sacado.Nome = s("nome");
    // Eleven digits make a person; a text of another length, an empty one included, is sent as a
    // company.
    t.Sacado.TipoInscricao = cpf.size() == 11 ? tiPessoaFisica : tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = cpf;
    QString rua = s("endereco");
    const int numero = q.FieldByName(QStringLiteral("numero")).AsInteger();
    // A number of zero is left out of the street line: "Rua A", 120 and "Sala 3" give "Rua A, 120
    // Sala 3".
    if (numero > 0) rua += QStringLiteral(", ") + QString::number(numero);
    if (!s("complem").isEmpty()) rua += QStringLiteral(" ") + s("complem");
    t.Sacado.Endereco.Rua = rua;
    t.Sacado.Endereco.Bairro = s("bairro");
    t.Sacado.Endereco.CEP = tUtil::SoNumeros(s("cep")).left(8);
    t.Sacado.Endereco.Cidade = s("cidade");
    t.Sacado.Endereco.Estado = s("uf").left(2);

    t.TipoOcorrencia = toRemessaRegistrar;
    t.EspecieDocumento = edDuplicataMercantil;
    t.NossoNumero = s("nossonum");
    // The receivable's code travels as "seu número". When the bank sends it back,
    // ProcessarRetornoBoleto tries this code first, before searching by nosso número, so changing
    // what is sent here changes how returns are matched.
    t.SeuNumero = QString::number(q.FieldByName(QStringLiteral("codigo")).AsInteger());
    t.NumeroDocumento = s("docto");
    const Currency valor = q.FieldByName(QStringLiteral("valor")).AsCurrency();
    t.ValorDocumento = bol(valor);
    t.DataDocumento = q.FieldByName(QStringLiteral("emissao")).AsDate();
    t.DataVencimento = vencto;
    // Runs before the bank 756 line below, which replaces the daily interest in ValorMoraJuros; in
    // the other order that percentage could be overwritten.
    EncargosBoleto(t, nbanco, valor);
    // bank 756 takes the daily interest as its percentage, like the fine
    if (nbanco == QLatin1String("756")) t.ValorMoraJuros = bol(tConfig::RECJUROS());
    const QString instrucao = s("instrucao");
    // The empty case is handled apart because splitting an empty text gives a list with one empty
    // line, not an empty list.
    t.Instrucoes = instrucao.isEmpty() ? QStringList() : instrucao.split(QRegularExpression(QStringLiteral("\r?\n")));
    return true;
}

tRemessaGerada GerarRemessaBoletos(int conta, const QStringList &nossosNumeros, int filial)
{
    // Number, marked slips and file belong together: an abort at any step comes before Confirma,
    // so the slips are not committed as sent. The result carries the number, how many titles went
    // in and the path of the file.
    tRemessaGerada r;
    TransacaoSql tr;
    // two workstations writing at once would take the same number
    const QString trava = Dados().dialeto().travaExclusiva(kTravaRemessa);
    // An empty text means the dialect has no statement to run. The lock has to come before
    // ProximaRemessa, since it protects the reading of the highest number.
    if (!trava.isEmpty()) SQL_Consulta(trava);
    r.numero = ProximaRemessa();
    TQuery k;
    SQL_Consulta(QStringLiteral("SELECT nbanco, cnab FROM chpagb WHERE codigo = :c"), {{QStringLiteral("c"), conta}}, &k);
    if (k.IsEmpty()) MsgAlertaAborta(QStringLiteral("Conta bancária %1 não cadastrada.").arg(conta));
    const QString nbanco = k.FieldByName(QStringLiteral("nbanco")).AsString().trimmed();
    const QString cnab = tUtil::SoNumeros(k.FieldByName(QStringLiteral("cnab")).AsString());

    TBolRemessa remessa;
    const QDate hoje = QDate::currentDate();
    // Slips that cannot be sent are passed over without a message, so the caller learns from
    // r.titulos how many really went in. A number repeated in the list is sent once: the first
    // pass has filled its remessa, and the count then finds no free row.
    for (const QString &n : nossosNumeros) {
        const ParametrosSql chave{{QStringLiteral("n"), n.trimmed()}, {QStringLiteral("b"), conta}};
        TQuery livre;
        SQL_Consulta(QStringLiteral("SELECT COUNT(*) AS n FROM recbo WHERE nossonum = :n AND banco = :b AND remessa IS NULL "
                                    "AND posicao <> 'C'"),
                     chave, &livre);
        if (livre.FieldByName(QStringLiteral("n")).AsInteger() == 0) continue;
        TBolTitulo t;
        if (!PreencheTituloRemessa(t, conta, n, filial)) continue;
        // The list takes a copy because t ends with this turn of the loop.
        remessa.Titulos.IncluirCopia(t);
        // Repeats the conditions of the count above, so a slip already in a remittance or
        // cancelled keeps its data.
        SQL_Executa(QStringLiteral("UPDATE recbo SET remessa = :r, dtremessa = :d WHERE nossonum = :n AND banco = :b "
                                   "AND remessa IS NULL AND posicao <> 'C'"),
                    {{QStringLiteral("r"), r.numero}, {QStringLiteral("d"), QDateTime(hoje, QTime(0, 0))},
                     {QStringLiteral("n"), n.trimmed()}, {QStringLiteral("b"), conta}});
    }
    r.titulos = remessa.Titulos.Count();
    // With no title there is no file and no commit: r.arquivo stays empty and the number remains
    // available for the next remittance.
    if (r.titulos == 0) return r;

    remessa.DataArquivo = QDateTime::currentDateTime();
    // CNAB 240 is written for bank 756 alone, and only when its account asks for it; the others
    // get CNAB 400. ConfereContaBancaria applies the same rule when an account is checked.
    remessa.LayoutArquivo = nbanco == QLatin1String("756") && cnab == QLatin1String("240") ? laCNAB240 : laCNAB400;
    remessa.NumeroArquivo = r.numero;
    remessa.TipoMovimento = tmRemessa;
    const QString pasta = PastaRemessa(filial);
    QDir().mkpath(pasta);
    const QString final = pasta + NomeArquivoRemessa(r.numero);
    const QString provisorio = final + QStringLiteral(".tmp");
    // The file is written under a provisional name and renamed when complete, so a failed write
    // leaves no partial .REM that could be sent to the bank.
    remessa.NomeArquivo = provisorio;
    bool escrito = false;
    try {
        escrito = remessa.GerarRemessa();
    } catch (const EBolErro &e) {
        // Both failures, the exception and a false result, remove the provisional file before
        // aborting.
        QFile::remove(provisorio);
        MsgAlertaAborta(e.Mensagem());
    }
    if (!escrito) {
        QFile::remove(provisorio);
        MsgAlertaAborta(QStringLiteral("Arquivo não foi gerado."));
    }
    // QFile::rename does not overwrite, so an old file of the same name has to go first.
    QFile::remove(final);   // a withdrawn remittance's number is taken again
    if (!QFile::rename(provisorio, final)) {
        QFile::remove(provisorio);
        MsgAlertaAborta(QStringLiteral("Não foi possível gravar o arquivo ") + final + QStringLiteral("."));
    }
    // The commit comes after the file is in place. If it fails, the file is removed again, or the
    // bank could receive slips that the database still holds as unsent and would send a second
    // time.
    try {
        tr.Confirma();
    } catch (...) {
        QFile::remove(final);
        throw;
    }
    r.arquivo = final;
    return r;
}

QString TextoCancelaRemessa(int remessa)
{
    return QStringLiteral("A REMESSA No.") + QString::number(remessa) + QStringLiteral(" SERÁ CANCELADA. ESTA OPERAÇÃO É IRREVERSÍVEL.");
}

int CancelarRemessa(int remessa, int conta)
{
    // Zero or less means that the slip was never in a remittance; such a value must not reach the
    // update.
    if (remessa <= 0) MsgAlertaAborta(QStringLiteral("Não há registro de remessa enviada para este boleto."));
    TransacaoSql t;
    // Frees the slips of this remittance on this account to be sent again and returns how many
    // there were. Their posicao is not changed, and the file already written stays in its folder.
    const int n = SQL_Executa(QStringLiteral("UPDATE recbo SET remessa = NULL, dtremessa = NULL WHERE remessa = :r AND banco = :b"),
                              {{QStringLiteral("r"), remessa}, {QStringLiteral("b"), conta}});
    t.Confirma();
    return n;
}

namespace {
// Holds the supervisor's release, empty until SetLiberacaoSupervisorFinanc sets it.
LiberacaoSupervisorFinanc &liberacao()
{
    static LiberacaoSupervisorFinanc f;
    return f;
}
}  // namespace

void SetLiberacaoSupervisorFinanc(LiberacaoSupervisorFinanc f) { liberacao() = std::move(f); }

// Withdraws a remittance after two consents to the same text: the supervisor's release, which must
// give a positive number, and then the user's answer. False means that nothing was changed.
bool RetirarRemessa(int remessa, int conta)
{
    if (remessa <= 0) MsgAlertaAborta(QStringLiteral("Não há registro de remessa enviada para este boleto."));
    const QString texto = TextoCancelaRemessa(remessa);
    // With no release installed the withdrawal is refused, not let through.
    if (!liberacao() || liberacao()(texto) <= 0) return false;
    if (!MsgPergunta(texto)) return false;
    CancelarRemessa(remessa, conta);
    return true;
}

// ---- return -----------------------------------------------------------------------

namespace {

// The account a return names: the header's bank (".RET"), the title's
// account number and agency as the bank's reader gives them (".BBT" names
// the account alone).
struct tContaRetorno
{
    QString banco, conta, agencia;
};

// Brings bank codes to three digits for comparison: "1" gives "001" and "0237" gives "237". An
// empty code gives "000", so contaConfere tests for emptiness before it compares.
QString banco3(const QString &b) { return tUtil::SoNumeros(b).rightJustified(3, QLatin1Char('0')).right(3); }

// Files fill unused numeric fields with zeros, so "0000" counts as not given, the same as blank.
bool informado(const QString &numero)
{
    const QString n = semZeros(numero);
    return !n.isEmpty() && n != QLatin1String("0");
}

// A slip's account is the return's: the same bank (when the file names it)
// and the same account (its number begins with the file's, or the file's is
// the number with its check digit); a bank whose return gives no account is
// matched by its agency. Caixa's (104) files name the assignor by its code
// with the bank where other banks write the account: that code, with or
// without its last digit, is the account's too.
bool contaConfere(const QString &nbanco, const QString &conta, const QString &dvConta, const QString &agencia,
                  const QString &cedente, const tContaRetorno &r)
{
    // A file that names no bank, as the .BBT, passes this step and is judged by the account alone.
    if (!tUtil::SoNumeros(r.banco).isEmpty() && banco3(nbanco) != banco3(r.banco)) return false;
    if (informado(r.conta)) {
        const QString daConta = semZeros(conta), arquivo = semZeros(r.conta);
        // With account 12345 and digit 6, the file may say "0000012345", met by the first test, or
        // "0000123456", met by the second. An account stored without digits is refused here, as an
        // empty text would otherwise need care in the comparison.
        if (!daConta.isEmpty() && (daConta.startsWith(arquivo) || semZeros(conta + dvConta) == arquivo)) return true;
        const QString codigo = tUtil::SoNumeros(cedente);
        // A cedente "1234567" is accepted as "1234567" or as "123456", the form in which
        // PreencheTituloRemessa sends it.
        return banco3(nbanco) == QLatin1String("104") && informado(codigo) &&
               (semZeros(codigo) == arquivo || semZeros(codigo.left(codigo.size() - 1)) == arquivo);
    }
    if (informado(r.agencia)) return semZeros(agencia) == semZeros(r.agencia);
    // With neither account nor agency in the file, the bank compared above is enough; a file that
    // names none of the three matches nothing.
    return !tUtil::SoNumeros(r.banco).isEmpty();
}

// The receivable of the open slip stored under one of `nossosNumeros` (the
// texts one nosso número of the file may be stored as) on the return's
// account; 0 and why when there is none.
int localiza(const QStringList &nossosNumeros, const tContaRetorno &c, const QString &carteira, qint64 valorCentavos,
             QString &motivo)
{
    // Builds one placeholder per candidate text, ":n0, :n1", each with its own value. The list
    // must hold at least one text, since an empty IN () is not valid SQL; both callers see to
    // that.
    QString lista;
    ParametrosSql p;
    for (int i = 0; i < nossosNumeros.size(); ++i) {
        lista += (i ? QStringLiteral(", :n") : QStringLiteral(":n")) + QString::number(i);
        p.append({QStringLiteral("n") + QString::number(i), nossosNumeros.at(i).trimmed()});
    }
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT b.codrec, b.posicao AS bpos, k.nbanco, k.conta, k.dvconta, k.agencia, k.cedente, k.carteira, "
                                "r.valor, r.posicao AS rpos FROM recbo b JOIN receber r ON r.codigo = b.codrec "
                                "LEFT JOIN chpagb k ON k.codigo = b.banco WHERE b.nossonum IN (") +
                     lista + QStringLiteral(") ORDER BY b.codrec"),
                 p, &q);
    struct Achado { int codrec; QString carteira; Currency valor; bool aberto, boletoAberto; };
    QList<Achado> daConta;
    // Tells apart two refusals: no slip has this number, or one has it but on another account.
    bool algum = false;
    for (q.First(); !q.Eof(); q.Next()) {
        algum = true;
        const auto t = [&q](const char *c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
        if (!contaConfere(t("nbanco"), t("conta"), t("dvconta"), t("agencia"), t("cedente"), c)) continue;
        daConta.append({q.FieldByName(QStringLiteral("codrec")).AsInteger(), t("carteira"),
                        q.FieldByName(QStringLiteral("valor")).AsCurrency(), t("rpos") == QLatin1String("AB"),
                        t("bpos") == QLatin1String("A")});
    }
    if (daConta.isEmpty()) {
        motivo = algum ? QStringLiteral("o boleto deste nosso número é de outra conta") : QStringLiteral("nenhum boleto com este nosso número");
        return 0;
    }
    // Both sides must be open: the receivable at 'AB' and its slip at 'A'. When none qualifies,
    // the reason blames the document if some slip is still open, and the slip otherwise.
    QList<Achado> abertos;
    for (const Achado &a : daConta)
        if (a.aberto && a.boletoAberto) abertos.append(a);
    if (abertos.isEmpty()) {
        bool boletoAberto = false;
        for (const Achado &a : daConta) boletoAberto = boletoAberto || a.boletoAberto;
        motivo = boletoAberto ? QStringLiteral("o documento do boleto não está em aberto")
                              : QStringLiteral("o boleto já foi baixado ou cancelado");
        return 0;
    }
    // A negative value means that the caller has none to compare, as for .RET titles, whose values
    // are checked later against the loaded document.
    if (valorCentavos >= 0) {
        // Centavos become ten-thousandths: 12345 gives 1234500, which is R$123,45. The limit of
        // 1000 below is R$0,10, inclusive, so R$123,55 still matches and R$123,56 does not.
        const Currency alvo = Currency::fromRaw(valorCentavos * 100);
        QList<Achado> comValor;
        for (const Achado &a : abertos)
            if ((a.valor - alvo).abs() <= Currency::fromRaw(1000)) comValor.append(a);
        if (comValor.isEmpty()) {
            motivo = QStringLiteral("o valor do boleto no arquivo (R$%1) não confere com o do documento (R$%2)")
                         .arg(CurrToStr2(alvo), CurrToStr2(abertos.first().valor));
            return 0;
        }
        abertos = comValor;
    }
    // The carteira serves only to choose between several open slips; a single candidate is
    // accepted without looking at it. For bank 104 it is not compared at all.
    if (abertos.size() > 1 && !tUtil::SoNumeros(carteira).isEmpty() && banco3(c.banco) != QLatin1String("104")) {
        QList<Achado> daCarteira;
        for (const Achado &a : abertos)
            if (semZeros(a.carteira) == semZeros(carteira)) daCarteira.append(a);
        if (daCarteira.isEmpty()) {
            motivo = QStringLiteral("nenhum dos boletos deste nosso número é da carteira %1").arg(carteira.trimmed());
            return 0;
        }
        abertos = daCarteira;
    }
    // If several remain, the lowest receivable code wins, because the query is ordered by codrec.
    return abertos.first().codrec;
}

}  // namespace

int LocalizarBoleto(const QString &nossoNumero, const QString &conta, const QString &carteira, const QString &banco,
                    qint64 valorCentavos)
{
    // Searches for the number exactly as given, without the variants that nossosNumerosDoArquivo
    // adds, and drops the reason. The result is the receivable's code, or 0. No agency is passed,
    // so the conta or the banco has to identify the account.
    QString motivo;
    return localiza({nossoNumero}, tContaRetorno{banco, conta, QString()}, carteira, valorCentavos, motivo);
}

namespace {

// One title of a return, in the same shape for both formats so that ProcessarRetornoBoleto can
// treat them in one loop; bbt tells which fields were filled.
struct tTituloRetorno
{
    int linha = 0;           // the file's line (".BBT") or the title's order (".RET")
    QString seuNumero, nossoNumero, carteira, ocorrencia;
    tContaRetorno conta;
    Currency valorDocumento, valorRecebido, juros, desconto;
    QDate data;
    bool liquidacao = false; // .RET: its occurrence is the bank's liquidation
    // .BBT
    qint64 valorCentavos = -1;
    // Signed: a positive amount is an addition and a negative one a discount.
    Currency descAcres;
    bool bbt = false;
};

// The texts a slip of the title's nosso número may be stored under. For
// Caixa (104) the file gives the seventeen digits of the bank, its modality
// first, while slips are numbered and stored here without one, which the
// remittance sends as the modality "14": both are looked for, and the
// number as the file gives it, leading zeros dropped, as it was always
// looked for.
QStringList nossosNumerosDoArquivo(const tTituloRetorno &t)
{
    // The result holds at least one text, which localiza needs for its query, and no repeated
    // ones.
    const QString d = tUtil::SoNumeros(t.nossoNumero);
    if (banco3(t.conta.banco) != QLatin1String("104")) {
        // the bank fills the number with zeros to its field's width; a slip
        // numbered here is stored as it was numbered (1, not 00000001)
        QStringList r{t.nossoNumero};
        // The short form is added only for a number made of digits alone: "00000001" is looked for
        // as itself and as "1", while a number with other characters is looked for as it stands.
        if (!d.isEmpty() && d == t.nossoNumero.trimmed() && !r.contains(semZeros(d))) r << semZeros(d);
        // Banco do Brasil's seventeen digits are the agreement and the
        // sequence; a slip may be stored with the sequence alone
        if (banco3(t.conta.banco) == QLatin1String("001") && d.size() == 17 && !r.contains(semZeros(d.right(10))))
            r << semZeros(d.right(10));
        return r;
    }
    // For a number "14000000000000123" the slip may be stored in full or, without the modality, as
    // "123"; the steps below collect both.
    QStringList r{semZeros(d)};
    if (d.isEmpty()) return r;
    QString n;
    try {
        n = TBolBanco104::NossoNumeroSIGCB(d);
    } catch (const EBolErro &) {
        return r;   // no number of this bank's: looked for as given
    }
    // The two leading digits are the modality. The number without them is added only when they are
    // "14", since that is the one the remittance puts in front of the numbers stored here.
    const QString semModalidade = semZeros(n.mid(2));
    if (!r.contains(n)) r << n;
    if (n.startsWith(QLatin1String("14")) && !r.contains(semModalidade)) r << semModalidade;
    return r;
}

// The receivable a title's "seu número" names, when that receivable has a
// slip on the file's account (and with the title's nosso número, when
// given): a number the bank merely echoes is not taken on trust.
bool seuNumeroConfere(int receber, const tTituloRetorno &t)
{
    // A receivable can have several slips, a cancelled one and its successor for instance, so one
    // that meets both tests is enough.
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT b.nossonum, k.nbanco, k.conta, k.dvconta, k.agencia, k.cedente FROM recbo b "
                                "JOIN chpagb k ON k.codigo = b.banco WHERE b.codrec = :c"),
                 {{QStringLiteral("c"), receber}}, &q);
    QStringList nossos;
    // Zeros are dropped on both sides of the comparison, so the width in which a slip was stored
    // does not matter.
    for (const QString &n : nossosNumerosDoArquivo(t)) nossos << semZeros(n);
    // A title without digits in its nosso número is checked by its account alone.
    const bool comNosso = !semZeros(t.nossoNumero).isEmpty();
    for (q.First(); !q.Eof(); q.Next()) {
        const auto c = [&q](const char *n) { return q.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
        if (!contaConfere(c("nbanco"), c("conta"), c("dvconta"), c("agencia"), c("cedente"), t.conta)) continue;
        if (comNosso && !nossos.contains(semZeros(c("nossonum")))) continue;
        return true;
    }
    return false;
}

// Positions count from 1, as in the reading below, while mid counts from 0.
QString campoBBT(const QString &linha, int de, int tamanho) { return linha.mid(de - 1, tamanho); }

qint64 numeroBBT(const QString &linha, int numLinha, int de, int tamanho, const char *campo)
{
    // Accepts nothing but digits, with blanks around them: an empty field, a sign or a letter
    // aborts the whole reading. This happens before ProcessarRetornoBoleto opens its transaction,
    // which is why the message can say that no document was settled.
    const QString t = campoBBT(linha, de, tamanho).trimmed();
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (t.isEmpty() || !ok || v < 0 || tUtil::SoNumeros(t) != t)
        MsgAlertaAborta(QStringLiteral("Linha %1 do arquivo de retorno: %2 \"%3\" não é um número. Nenhum documento foi baixado.")
                            .arg(numLinha)
                            .arg(QString::fromUtf8(campo), t));
    return v;
}

QList<tTituloRetorno> leBBT(const QString &arquivo)
{
    QFile f(arquivo);
    if (!QFileInfo(arquivo).isFile()) MsgAlertaAborta(QStringLiteral("O arquivo %1 não foi localizado").arg(arquivo));
    if (!f.open(QIODevice::ReadOnly)) MsgAlertaAborta(QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivo));
    // The file is read into memory in one go, so its size is limited first, to 64 MiB.
    if (f.size() > 64 * 1024 * 1024) MsgAlertaAborta(QStringLiteral("O arquivo %1 é grande demais para um retorno.").arg(arquivo));
    // Latin-1 gives one character per byte, which keeps the fixed positions in place; a multi-byte
    // decoding would shift the fields after an accented letter.
    QStringDecoder dec(QStringDecoder::Latin1);
    const QStringList linhas = QString(dec(f.readAll())).split(QRegularExpression(QStringLiteral("\r?\n")));
    QList<tTituloRetorno> r;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString &l = linhas.at(i);
        if (l.trimmed().isEmpty()) continue;
        // The last field read starts at 176 and has 10 positions, so a line must reach 185. Blank
        // lines were passed over above, but they still count in the line number shown to the user.
        if (l.size() < 185)
            MsgAlertaAborta(QStringLiteral("Linha %1 do arquivo de retorno tem %2 posições, e não ao menos 185. "
                                           "Nenhum documento foi baixado.")
                                .arg(i + 1)
                                .arg(l.size()));
        tTituloRetorno t;
        t.bbt = true;
        t.linha = i + 1;
        // Passing through a number drops the leading zeros of the account.
        t.conta.conta = QString::number(numeroBBT(l, i + 1, 7, 12, "a conta"));
        // Called for its check alone: it aborts when the field is not a number, and the text
        // itself is taken below.
        numeroBBT(l, i + 1, 42, 5, "o nosso número");
        QString nosso = campoBBT(l, 42, 5).trimmed();
        while (nosso.size() > 1 && nosso.startsWith(QLatin1Char('0'))) nosso.remove(0, 1);
        t.nossoNumero = nosso;
        const int dia = int(numeroBBT(l, i + 1, 107, 2, "o dia do pagamento"));
        const int mes = int(numeroBBT(l, i + 1, 109, 2, "o mês do pagamento"));
        const int ano = int(numeroBBT(l, i + 1, 111, 4, "o ano do pagamento"));
        t.data = QDate(ano, mes, dia);
        // The fields may be numeric and still give no date, such as 31/02.
        if (!t.data.isValid())
            MsgAlertaAborta(QStringLiteral("Linha %1 do arquivo de retorno: a data de pagamento %2 não é uma data. "
                                           "Nenhum documento foi baixado.")
                                .arg(i + 1)
                                .arg(campoBBT(l, 107, 8)));
        // Kept in centavos because localiza uses it to pick among slips with the same number.
        t.valorCentavos = numeroBBT(l, i + 1, 121, 13, "o valor do boleto");
        const Currency segundo = Currency::fromRaw(numeroBBT(l, i + 1, 152, 10, "o valor na posição 152") * 100);
        const Currency pago = Currency::fromRaw(numeroBBT(l, i + 1, 176, 10, "o valor pago") * 100);
        // Paid R$105,00 against R$100,00 in the field at 152 gives +5,00; paid R$98,00 gives
        // -2,00.
        t.descAcres = pago - segundo;
        t.valorRecebido = pago;
        r.append(t);
    }
    return r;
}

QList<tTituloRetorno> leRET(const QString &arquivo, bool &desconto)
{
    TBolRemessa rem;
    rem.TipoMovimento = tmRetorno;
    rem.NomeArquivo = arquivo;
    try {
        // A reading that fails without an exception leaves an empty list, which the caller reports
        // as no record found.
        if (!rem.LerRetorno()) rem.Titulos.Clear();
    } catch (const EBolErro &e) {
        MsgAlertaAborta(e.Mensagem());
    }
    // Marks a loan or discount file, in which titles may be registered as discounted instead of
    // being settled.
    desconto = rem.TipoRetorno.trimmed() == QLatin1String("02RETORNO04EMPRESTIMO");
    QList<tTituloRetorno> r;
    for (int i = 0; i < rem.Titulos.Count(); ++i) {
        const TBolTitulo &b = rem.Titulos.GetTitulo(i);
        tTituloRetorno t;
        t.linha = i + 1;
        t.seuNumero = b.SeuNumero.trimmed();
        t.nossoNumero = b.NossoNumero.trimmed();
        t.carteira = b.Carteira.trimmed();
        // The bank's own code is kept, since the liquidation test below and the reasons shown to
        // the user use it.
        t.ocorrencia = b.OcorrenciaOriginal.trimmed();
        t.conta.banco = b.Cedente.ContaBancaria.Banco.Codigo();
        t.conta.conta = b.Cedente.ContaBancaria.NumeroConta.trimmed();
        t.conta.agencia = b.Cedente.ContaBancaria.CodigoAgencia.trimmed();
        t.valorDocumento = deBol(b.ValorDocumento);
        t.valorRecebido = deBol(b.ValorRecebido);
        t.juros = deBol(b.ValorMoraJuros);
        t.desconto = deBol(b.ValorDesconto);
        t.data = b.DataOcorrencia;
        // Caixa's CNAB 400 codes a liquidation "21" (its "06" is a change of
        // data); every other file here "06".
        const bool caixa400 = banco3(t.conta.banco) == QLatin1String("104") && rem.LayoutArquivo == laCNAB400;
        t.liquidacao = t.ocorrencia == (caixa400 ? QLatin1String("21") : QLatin1String("06"));
        r.append(t);
    }
    return r;
}

QString linhaDiferenca(const tFinanc &d, const QString &rotulo, Currency v, Currency doDocumento)
{
    // Each entry ends its own line, so the caller just appends one to the next.
    return QStringLiteral("Cliente: ") + QString::number(d.Pessoa.codigo) + QStringLiteral(" - Documento: ") + d.Docto.trimmed() +
           QStringLiteral("/") + d.Parcela.trimmed() + QStringLiteral(" - ") + rotulo + QStringLiteral(": R$") + CurrToStr2(v) +
           QStringLiteral(" - ") + QStringLiteral("Valor do Documento: R$") + CurrToStr2(doDocumento) +
           QStringLiteral(" - Vencimento: ") + data(d.Vencto) + QStringLiteral("\r\n");
}

void gravaLista(const QString &nome, const QString &conteudo)
{
    const QString arquivo = ComBarra(Pastas().programa) + nome;
    QFile f(arquivo);
    // Each run replaces the previous list. A failure here only warns and returns: the settlement
    // is already committed by then and must not be reported as undone.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        MsgAlerta(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral("."));
        return;
    }
    QStringEncoder enc(QStringEncoder::Latin1);
    f.write(enc(conteudo));
    f.close();
    if (abreLista()) abreLista()(arquivo);
    else est_AbreArquivoTexto(arquivo);
}

// How a title of the file is named in the list of those not settled.
QString rotuloTitulo(const tTituloRetorno &t)
{
    QString r = (t.bbt ? QStringLiteral("Linha %1") : QStringLiteral("Título %1")).arg(t.linha) + QStringLiteral(" - Nosso Número: ") +
                (t.nossoNumero.isEmpty() ? QStringLiteral("(vazio)") : t.nossoNumero);
    if (!t.seuNumero.isEmpty()) r += QStringLiteral(" - Seu Número: ") + t.seuNumero;
    return r + (t.bbt ? QStringLiteral(" - Valor Pago: R$") : QStringLiteral(" - Valor Recebido: R$")) + CurrToStr2(t.valorRecebido);
}

QString documento(const tFinanc &d) { return d.Docto.trimmed() + u'/' + d.Parcela.trimmed(); }

// Limits how many unsettled titles the closing message shows; the full list goes to the file.
constexpr int kNaoBaixadosNaMensagem = 20;

}  // namespace

// Every title of the file ends settled or in the list of those not settled,
// with its reason: a nosso número that names no slip of the return's bank and
// account, a slip already closed, a document not open, an occurrence that is
// no liquidation, nothing paid, a discount above the open value, a value that
// differs. The list goes into the closing message and "boletoscomdif.txt".
bool ProcessarRetornoBoleto(const QString &arquivo, int usuario, int filial, tRetornoProcessado *resultado)
{
    tRetornoProcessado res;
    // The extension chooses the reader and is compared in upper case, so "retorno.ret" is
    // accepted.
    const QString ext = arquivo.right(4).toUpper();
    QList<tTituloRetorno> titulos;
    if (ext == QLatin1String(".RET")) {
        titulos = leRET(arquivo, res.desconto);
        if (titulos.isEmpty()) MsgAlertaAborta(QStringLiteral("Registro não encontrado!"));
        // The question comes after the reading and before the transaction. Refusing it returns
        // false with nothing changed and `resultado` not filled.
        if (!MsgPergunta(QStringLiteral("Confirma baixa dos documentos?\nRegistros:  ") + QString::number(titulos.size())))
            return false;
    } else if (ext == QLatin1String(".BBT")) {
        titulos = leBBT(arquivo);
        if (!MsgPergunta(QStringLiteral("Confirma baixa dos documentos?"))) return false;
    } else {
        MsgAlertaAborta(QStringLiteral("O arquivo de retorno deve ter a extensão .RET ou .BBT."));
    }
    MsgStatus(QStringLiteral("Aguarde, efetuando a baixa..."));

    // Collects the documents of the whole file, to be settled in a single operation after the
    // loop.
    tCtrlFinanc e;
    e.Limpa();
    e.SetUsuario(usuario);
    e.SetFilial(filial);
    e.SetReceber(true);
    QDate dataQuitacao;
    // Receivables whose slips are closed once the settlement has succeeded.
    QList<int> fechar;
    // the titles left for the settlement, by receivable
    QList<QPair<int, const tTituloRetorno *>> aBaixar;
    bool achou06 = false;
    // The option is read in reverse: when it is on, a title whose received value differs from the
    // open one is left unsettled.
    const bool quitaDiferente = !tConfig::Liga(QStringLiteral("QuitacaoBoletoRetorno"));
    const auto naoBaixa = [&res](const tTituloRetorno &t, const QString &motivo) {
        res.naoBaixados << rotuloTitulo(t) + QStringLiteral(" - ") + motivo;
    };

    // Covers the discount records, the settlement and the closing of the slips, so an abort midway
    // commits none of them.
    TransacaoSql tr;
    for (const tTituloRetorno &t : titulos) {
        int receber = 0;
        QString motivo;
        if (t.bbt) {
            receber = localiza({t.nossoNumero}, t.conta, QString(), t.valorCentavos, motivo);
        } else {
            bool ok = false;
            const int seu = t.seuNumero.toInt(&ok);
            // The receivable's own code is tried first, and only when a slip confirms it;
            // otherwise the search goes by nosso número, and the reason for a failure comes from
            // there.
            if (!t.seuNumero.isEmpty() && ok && seu > 0 && seuNumeroConfere(seu, t)) {
                receber = seu;
            } else {
                receber = localiza(nossosNumerosDoArquivo(t), t.conta, t.carteira, -1, motivo);
            }
        }
        if (receber < 1) {
            naoBaixa(t, motivo);
            continue;
        }
        // a title the file repeats is settled once
        bool repetido = false;
        // Looks at the documents still held for settlement. One refused earlier has been taken
        // out, so a later title for the same receivable can still settle it.
        for (const auto &d : e.Doctos) repetido = repetido || d->Codigo == receber;
        if (repetido) {
            naoBaixa(t, QStringLiteral("título repetido no arquivo"));
            continue;
        }
        if (!t.bbt) {
            // In a discount file this title only records the discounted value and today's date on
            // the receivable; it is then listed as not settled.
            if (res.desconto && t.carteira.toUpper() == QLatin1String("R") && t.ocorrencia == QLatin1String("48")) {
                SQL_Executa(QStringLiteral("UPDATE receber SET valordesc = :v, dtdesconto = :d WHERE codigo = :c"),
                            {{QStringLiteral("v"), QVariant::fromValue(t.valorDocumento)},
                             {QStringLiteral("d"), QDateTime::currentDateTime()}, {QStringLiteral("c"), receber}});
                naoBaixa(t, QStringLiteral("desconto de R$%1 registrado (ocorrência 48), título não liquidado")
                                .arg(CurrToStr2(t.valorDocumento)));
                continue;
            }
            // a normal file and a discount file alike settle only liquidations
            if (!t.liquidacao) {
                naoBaixa(t, QStringLiteral("ocorrência %1, que não é liquidação").arg(t.ocorrencia.isEmpty() ? QStringLiteral("vazia") : t.ocorrencia));
                continue;
            }
            achou06 = true;
        }
        // The document is added at the end of e.Doctos, and each refusal from here on must take it
        // off again with pop_back. One left behind would stay among the documents to settle and
        // make a later title look repeated.
        const int i = e.AdicionaDocto();
        tFinanc &d = e.Docto(i);
        if (!d.Carrega(receber)) {
            e.Doctos.pop_back();
            naoBaixa(t, QStringLiteral("o documento %1 não foi encontrado").arg(receber));
            continue;
        }
        // For .RET the adjustment is interest less discount: 3,00 and 5,00 give -2,00.
        d.DescAcres = t.bbt ? t.descAcres : t.juros - t.desconto;
        d.DtQuitado = t.data;
        dataQuitacao = t.data;
        const QString posicao = d.Posicao.trimmed();
        if (posicao != QLatin1String("AB")) {
            // The reason is written before pop_back because it reads d, which must not be used
            // once the document is removed.
            naoBaixa(t, QStringLiteral("o documento %1 não está em aberto (%2)").arg(documento(d), posicao));
            e.Doctos.pop_back();
            continue;
        }
        if (!t.bbt && t.valorRecebido.isZero()) {
            naoBaixa(t, QStringLiteral("nenhum valor recebido"));
            e.Doctos.pop_back();
            continue;
        }
        // a discount above what is open would settle it with a negative payment
        if (d.ValorAb + d.DescAcres < Currency()) {
            // An open value of R$100,00 with a discount of R$120,00 gives -20,00 and is refused; a
            // discount equal to the open value passes.
            naoBaixa(t, QStringLiteral("desconto de R$%1 maior que o valor em aberto de R$%2 do documento %3")
                            .arg(CurrToStr2(-d.DescAcres), CurrToStr2(d.ValorAb), documento(d)));
            e.Doctos.pop_back();
            continue;
        }
        // The value of a .BBT title was already compared in localiza, so it goes straight to the
        // settlement.
        if (t.bbt) {
            e.Seleciona(d.Codigo, true);
            fechar.append(d.Codigo);
            aBaixar.append({d.Codigo, &t});
            continue;
        }
        e.Seleciona(d.Codigo, true);
        if (t.valorRecebido != d.ValorAb) {
            // The difference is noted for the second list whether or not the title is settled:
            // R$102,00 received against R$100,00 open appears there in both cases, and the option
            // decides the rest.
            res.diferencas2 += linhaDiferenca(d, QStringLiteral("Valor Recebido"), t.valorRecebido, d.ValorAb);
            if (!quitaDiferente) {
                naoBaixa(t, QStringLiteral("valor recebido de R$%1 diferente do valor em aberto de R$%2 do documento %3")
                                .arg(CurrToStr2(t.valorRecebido), CurrToStr2(d.ValorAb), documento(d)));
                e.Doctos.pop_back();
                continue;
            }
        } else if (t.valorDocumento != d.Valor) {
            // Reached only when the received value equals the open one; the slip's face value must
            // then equal the document's too, or the title is refused whatever the option says.
            res.diferencas1 += linhaDiferenca(d, QStringLiteral("Valor Boleto"), t.valorDocumento, d.Valor);
            naoBaixa(t, QStringLiteral("valor do boleto de R$%1 diferente do valor de R$%2 do documento %3")
                            .arg(CurrToStr2(t.valorDocumento), CurrToStr2(d.Valor), documento(d)));
            e.Doctos.pop_back();
            continue;
        }
        fechar.append(d.Codigo);
        aBaixar.append({d.Codigo, &t});
    }
    // totals again over what stayed selected
    e.Seleciona(-1, false);

    // A discount file settles only if it brought at least one liquidation; other files always go
    // on to the total.
    const bool liquida = !res.desconto || achou06;
    if (liquida && e.GetTotalGeral() > Currency()) {
        if (!dataQuitacao.isValid()) MsgAlertaAborta(QStringLiteral("Data de pagamento não informada no arquivo de retorno."));
        e.SetDataQuitacao(dataQuitacao);
        // Settles all selected documents for their exact total under one operation number.
        res.operacao = e.Quita(QStringLiteral("R"), QString(), e.GetTotalGeral(), Currency(), Currency());
        // Slips are closed only after a valid operation, and only those still open, so quitados
        // counts the slips really closed and not the titles read.
        if (res.operacao > 0)
            for (int c : fechar)
                res.quitados += SQL_Executa(QStringLiteral("UPDATE recbo SET posicao = 'F', dtstatus = :d WHERE codrec = :c "
                                                           "AND posicao = 'A'"),
                                            {{QStringLiteral("d"), QDateTime::currentDateTime()}, {QStringLiteral("c"), c}});
    }
    // Without an operation the titles that passed the checks are still unsettled, so each is
    // listed here; otherwise they would vanish from the report.
    if (res.operacao <= 0)
        for (const auto &[codigo, t] : std::as_const(aBaixar))
            naoBaixa(*t, QStringLiteral("nada a baixar: o total dos documentos do arquivo é zero"));
    // Commits even when nothing was settled, because discounts may have been recorded in the loop.
    tr.Confirma();
    MsgStatus();

    res.mensagem = res.desconto
                       ? QStringLiteral("Arquivo de Empréstimo/Desconto analisado com sucesso!\n\rAcesse \"Receber/Boletos/Boletos "
                                        "Descontados\" para visualizar os documentos que foram descontados e que ainda não foram "
                                        "liquidados!")
                       : QStringLiteral("Concluído.");
    QString mostrada = res.mensagem;
    if (!res.naoBaixados.isEmpty()) {
        const qsizetype n = res.naoBaixados.size();
        mostrada += QStringLiteral("\n\n%1 título(s) do arquivo não baixado(s):\n").arg(n) +
                    res.naoBaixados.mid(0, kNaoBaixadosNaMensagem).join(u'\n');
        // With 25 titles the message shows 20 and says that 5 more are in the file.
        mostrada += n > kNaoBaixadosNaMensagem
                        ? QStringLiteral("\n... e mais %1. A lista completa está em \"boletoscomdif.txt\".").arg(n - kNaoBaixadosNaMensagem)
                        : QStringLiteral("\nA lista está também em \"boletoscomdif.txt\".");
    }
    MsgInformacao(mostrada);
    QString lista1;
    if (!res.diferencas1.isEmpty())
        lista1 = QStringLiteral("Lista de boletos com valor recebido diferente do valor do documento\r\n") + res.diferencas1;
    if (!res.naoBaixados.isEmpty()) {
        if (!lista1.isEmpty()) lista1 += QStringLiteral("\r\n");
        // The unsettled titles share the first file with the face value differences, separated by
        // a blank line when both exist.
        lista1 += QStringLiteral("Títulos do arquivo não baixados:\r\n") + res.naoBaixados.join(QStringLiteral("\r\n")) +
                  QStringLiteral("\r\n");
    }
    if (!lista1.isEmpty()) gravaLista(QStringLiteral("boletoscomdif.txt"), lista1);
    if (!res.diferencas2.isEmpty())
        gravaLista(QStringLiteral("boletoscomdif2.txt"),
                   QStringLiteral("Lista de boletos com valor recebido diferente do documento.\r\n") + res.diferencas2);
    // The caller gets the result only after a full run; a null pointer means that it is not
    // wanted.
    if (resultado) *resultado = res;
    return true;
}

// Passing an empty function brings back the default way of opening.
void SetAbreListaRetorno(std::function<void(const QString &)> abre) { abreLista() = std::move(abre); }
void SetAbrePastaRemessa(std::function<void(const QString &)> abre) { abrePasta() = std::move(abre); }

void AbrePastaRemessa(const QString &pasta)
{
    // An installed hook takes the place of the desktop's file manager altogether.
    if (abrePasta()) {
        abrePasta()(pasta);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(pasta));
}

// ---- bank accounts -----------------------------------------------------------------

QString ConfereContaBancaria(const QString &nbanco, int diasBaixa, const QString &cnabEscolhido)
{
    // Returns the CNAB layout the account is to use, or aborts. The code is compared as a number,
    // so "0104" is Caixa as well.
    const int n = tUtil::SoNumeros(nbanco).toInt();
    // The limits themselves are refused: 14 and 100 abort, 15 and 99 pass.
    if (n == 104 && (diasBaixa <= 14 || diasBaixa >= 100))
        MsgAlertaAborta(QStringLiteral("O número de dias para devolução deve ser entre 15 e 99!"));
    // Only 756 has a choice; for the other banks the layout chosen by the user is ignored and 400
    // comes back.
    if (n == 756) return cnabEscolhido.trimmed() == QLatin1String("240") ? QStringLiteral("240") : QStringLiteral("400");
    return QStringLiteral("400");
}

QString TextoBancosDisponiveis()
{
    static const char *const bancos[] = {"001 - Banco do Brasil", "033 - Banco Santander (Brasil)", "104 - Caixa Econômica Federal",
                                         "237 - Banco Bradesco", "341 - Itaú Unibanco", "356 - Banco Real",
                                         "409 - UNIBANCO - União de Bancos Brasileiros", "748 - Banco Cooperativo Sicredi",
                                         "756 - SICOOB"};
    QString t = QStringLiteral("Segue os Códigos de Bancos Disponíveis:\n");
    // The names hold accented letters as UTF-8 bytes, so they need fromUtf8; reading them as
    // Latin-1 would garble them.
    for (const char *b : bancos) t += QStringLiteral("\n     ") + QString::fromUtf8(b);
    return t;
}
