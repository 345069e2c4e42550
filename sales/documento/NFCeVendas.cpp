/*
 * Decides, for counter sales, whether an NFC-e must be sent, voided, cancelled or left alone, and
 * leaves the actual exchange to an installed service. Most decisions compare the authority's
 * current status with what the database holds in venda and eventos_nfce, falling back on the last
 * stored event when the authority does not know the key. The factory and the two optional hooks
 * are shared by the whole process, while each NFCeConsultaVendas keeps its own service. Steps that
 * cannot go on call Aviso, and the code after it counts on not being reached.
 */
#include "sales/documento/NFCeVendas.h"

#include "sales/documento/Venda.h"

#include "fiscal/escrituracao/Escrituracao.h"
#include "fiscal/nfe/ServicosNFe.h"

#include "frame/config/Config.h"
#include "frame/db/Dados.h"
#include "frame/db/Dialeto.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/net/Ftp.h"
#include "frame/session/Sessao.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

// The codes in these lists are separated by commas without spaces, because CStatNaLista does not
// trim the items it splits.
const char *const kCStatsAutorizados = "100,150";
const char *const kCStatsFinaisAtualizacao = "102,241,206,256,101,135,100,150";
// Differs from the list above only by lacking 241: AtuStatusNFCe leaves such a sale alone, while
// InutilizarNFCe goes on to void it.
const char *const kCStatsFinaisInutilizacao = "102,206,256,101,135,100,150";
const char *const kCStatsLivroSaida = "100,150,101,135,136,151,218";

namespace {

// An empty escritura or verificaInternet falls back on a default, but an empty fabrica has none
// and stops the action in Servico().
FabricaServicoNFCe fabrica;
std::function<bool()> verificaInternet;
std::function<void(int)> escritura;

void escrituraNFCe(int venda)
{
    if (escritura)
        escritura(venda);
    else
        EscriturarNFCe(venda);
}

QString nomeUsuario() { return SessaoAtual().nomeUsuario.trimmed(); }

struct NFCeDaVenda
{
    int numero = 0, serie = 0;
    QString chave, cstat, xmotivo;
    bool cancelada = false;
};

// The sale with its authorisation event.
NFCeDaVenda leVenda(int venda)
{
    TQuery q;
    // The LEFT JOIN still returns a sale that has no V event, with its event fields empty. A sale
    // that does not exist gives the default record, whose numero of 0 is what callers test.
    SQL_Consulta(QStringLiteral("SELECT v.nfce_num, v.nfce_ser, v.nfce_chv, v.cancelado, n.chave, n.cstat, n.xmotivo FROM venda v "
                                "LEFT JOIN eventos_nfce n ON n.codvnd = v.codigo AND n.registro = 'V' WHERE v.codigo = :v"),
                 {{QStringLiteral("v"), venda}}, &q);
    NFCeDaVenda r;
    if (q.IsEmpty()) return r;
    r.numero = q.FieldByName(QStringLiteral("nfce_num")).AsInteger();
    r.serie = q.FieldByName(QStringLiteral("nfce_ser")).AsInteger();
    r.chave = q.FieldByName(QStringLiteral("nfce_chv")).AsString().trimmed();
    // The key on the sale wins; the event's key only fills the gap when the sale has none.
    if (r.chave.isEmpty()) r.chave = q.FieldByName(QStringLiteral("chave")).AsString().trimmed();
    r.cstat = q.FieldByName(QStringLiteral("cstat")).AsString().trimmed();
    r.xmotivo = q.FieldByName(QStringLiteral("xmotivo")).AsString();
    r.cancelada = !q.FieldByName(QStringLiteral("cancelado")).AsString().trimmed().isEmpty();
    return r;
}

// The match is case-sensitive and expects the word without accents, as the stored message carries
// it.
bool rejeitada(const QString &xmotivo) { return xmotivo.contains(QLatin1String("Rejeicao")); }

} // namespace

void SetFabricaServicoNFCe(FabricaServicoNFCe f) { fabrica = std::move(f); }
bool ServicoNFCeInstalado() { return static_cast<bool>(fabrica); }
void SetVerificacaoInternetNFCe(std::function<bool()> verifica) { verificaInternet = std::move(verifica); }
void SetEscrituracaoNFCeVendas(std::function<void(int venda)> e) { escritura = std::move(e); }

// Splitting before comparing makes only whole codes match: 10 is not found in 100,150, as a plain
// substring search would have it.
bool CStatNaLista(const QString &cstat, const char *lista)
{
    const QString s = cstat.trimmed();
    if (s.isEmpty()) return false;
    return QString::fromLatin1(lista).split(QLatin1Char(',')).contains(s);
}

bool CStatNaoProcessado(const QString &cstat) { return cstat.trimmed() == QLatin1String("000"); }

bool SerieForaNFCe(int serie) { return tConfig::SerieForaNFCe(QString::number(serie)); }

QString MotivoInutilizacaoStatus()
{
    // The code is padded to at least four digits, so user 7 becomes 0007 and 12345 stays whole.
    // The two texts below use the plain number followed by a dot.
    return QStringLiteral("%1").arg(SessaoAtual().codUsuario, 4, 10, QLatin1Char('0')) + QStringLiteral(" ") + nomeUsuario() +
           QStringLiteral(" - Atualizacao Status Orvan.");
}

QString MotivoCancelamentoRetaguarda()
{
    return QString::number(SessaoAtual().codUsuario) + QStringLiteral(".") + nomeUsuario() + QStringLiteral(" - Cancelamento via retaguarda.");
}

QString MotivoInutilizacaoRetaguarda()
{
    return QString::number(SessaoAtual().codUsuario) + QStringLiteral(".") + nomeUsuario() + QStringLiteral(" - Inutilizacao via retaguarda.");
}

NFCeConsultaVendas::NFCeConsultaVendas() = default;
NFCeConsultaVendas::~NFCeConsultaVendas() = default;

// The factory runs once for each object and the result is reused until the object goes. Both a
// missing factory and one that returns nothing end in the same message; Aviso must not return, or
// an empty function would be called or a null pointer dereferenced.
ServicoNFCeVendas &NFCeConsultaVendas::Servico()
{
    if (!servico_) {
        if (!fabrica) Aviso(QStringLiteral("Função indisponível neste momento."));
        servico_ = fabrica();
        if (!servico_) Aviso(QStringLiteral("Função indisponível neste momento."));
    }
    return *servico_;
}

void NFCeConsultaVendas::ExigeInternet()
{
    const bool ok = verificaInternet ? verificaInternet() : InternetDisponivel();
    if (!ok) Aviso(QStringLiteral("Sem conexão com Internet."));
}

// Works from two statuses: guardado, stored before this run, and status, asked now. Final ones end
// the work; otherwise the sale is voided or sent, never both in one call.
void NFCeConsultaVendas::AtuStatusNFCe(int venda)
{
    ExigeInternet();
    ServicoNFCeVendas &s = Servico();
    const NFCeDaVenda v = leVenda(venda);
    // A missing sale and one without an NFC-e number both stop here, before any request is made.
    if (v.numero <= 0) return;
    const QString guardado = v.cstat;
    bool rejeitado = rejeitada(v.xmotivo);
    QString status = s.ConsultarCStat(v.chave).trimmed();
    // Status 100 is also in the final list, so after the answer is saved the method ends at that
    // test.
    if (status == QLatin1String("100")) s.ConsultarESalvar(v.chave, venda);
    if (status.isEmpty() || status == QLatin1String("217")) {
        // unknown to the authority: what the sale's last event says
        TQuery e;
        SQL_Consulta(QStringLiteral("SELECT cstat, xmotivo FROM eventos_nfce WHERE codvnd = :v ORDER BY datahora DESC"),
                     {{QStringLiteral("v"), venda}}, &e);
        status = e.IsEmpty() ? QString() : e.FieldByName(QStringLiteral("cstat")).AsString().trimmed();
        // The rejection flag is judged again on the same event that supplied the status, replacing
        // the one taken from the V event.
        rejeitado = !e.IsEmpty() && rejeitada(e.FieldByName(QStringLiteral("xmotivo")).AsString());
    }
    if (CStatNaLista(status, kCStatsFinaisAtualizacao)) return;
    const bool apartada = SerieForaNFCe(v.serie);
    // Voiding needs an earlier answer that was neither 000 nor a rejection. With 301 stored and
    // returned, the number is voided; if the event's text contains Rejeicao, the sale goes on to
    // be sent again. With nothing stored it is sent as well.
    bool inutiliza = !guardado.isEmpty() && guardado != QLatin1String("000") && status != QLatin1String("000") && !rejeitado;
    // A series kept apart or a cancelled sale must not be sent, so it takes the voiding path
    // whatever its stored status.
    if (!inutiliza) inutiliza = apartada || v.cancelada;
    if (inutiliza) {
        // a contingency file not yet sent is sent later, never voided
        if (CStatNaoProcessado(guardado) && s.ExisteXmlContingencia(v.chave)) return;
        MsgStatus(QStringLiteral("Inutilizando venda: ") + QString::number(venda) + QStringLiteral("..."));
        // The service takes a range of numbers; giving the same one twice limits it to this note,
        // such as 120 to 120.
        s.CancelarOuInutilizar(venda, v.chave, MotivoInutilizacaoStatus(), v.numero, v.numero, v.serie);
        return;
    }
    MsgStatus(QStringLiteral("Enviando venda: ") + QString::number(venda) + QStringLiteral("..."));
    s.ProcessarNFCe(venda);
    s.TransferirXmls();
    // asked under the key the send recorded: a sale never sent had none, and
    // a rejected note is sent again under a new one
    const QString chave = leVenda(venda).chave;
    // The ledger is written on a fresh answer from the authority, not on the mere fact that the
    // send returned.
    if (CStatNaLista(s.ConsultarCStat(chave.isEmpty() ? v.chave : chave), kCStatsLivroSaida) && !apartada) escrituraNFCe(venda);
}

// Progress counts rows already authorised too, so it reaches the total even when most are skipped.
// Nothing is caught here: a failure in one row ends the run, and neither the remaining rows nor
// the final transfer are done.
void NFCeConsultaVendas::AtualizaStatus(const QList<VendaNFCe> &linhas, const std::function<void(int, int)> &progresso)
{
    ExigeInternet();
    int n = 0;
    for (const VendaNFCe &l : linhas) {
        ++n;
        if (progresso) progresso(n, static_cast<int>(linhas.size()));
        if (!CStatNaLista(l.cstat, kCStatsAutorizados)) AtuStatusNFCe(l.venda);
    }
    MsgStatus(QStringLiteral("Finalizando..."));
    // Sales that were voided or found final return from AtuStatusNFCe before its own transfer, so
    // their files are moved here.
    Servico().TransferirXmls();
}

void NFCeConsultaVendas::InutilizarNFCe(int venda)
{
    ExigeInternet();
    ServicoNFCeVendas &s = Servico();
    const NFCeDaVenda v = leVenda(venda);
    if (v.numero <= 0) return;
    QString status = s.ConsultarCStat(v.chave).trimmed();
    if (status.isEmpty() || status == QLatin1String("217")) {
        TQuery e;
        // Narrowed to the sale's present number and series, so that an event left by another
        // number of the same sale cannot decide this one.
        SQL_Consulta(QStringLiteral("SELECT cstat FROM eventos_nfce WHERE codvnd = :v AND numero = :n AND serie = :s ORDER BY datahora DESC"),
                     {{QStringLiteral("v"), venda}, {QStringLiteral("n"), v.numero}, {QStringLiteral("s"), v.serie}}, &e);
        status = e.IsEmpty() ? QString() : e.Fields(0).AsString().trimmed();
    }
    if (!CStatNaLista(status, kCStatsFinaisInutilizacao) && !SerieForaNFCe(v.serie))
        s.CancelarOuInutilizar(venda, v.chave, MotivoInutilizacaoStatus(), v.numero, v.numero, v.serie);
}

// Looks by number and series, not by sale, for an event registered as C or I; SQL_Consulta's
// result is used as a row count.
bool NFCeConsultaVendas::eventoFinalRegistrado(const VendaNFCe &linha) const
{
    TQuery q;
    return SQL_Consulta(QStringLiteral("SELECT 1 FROM eventos_nfce WHERE numero = :n AND serie = :s AND registro IN ('C', 'I')"),
                        {{QStringLiteral("n"), linha.numero}, {QStringLiteral("s"), linha.serie}}, &q) > 0;
}

void NFCeConsultaVendas::CancelarNFCe(const VendaNFCe &linha, bool &liberado)
{
    // The caller keeps liberado between rows, so one approval serves a whole batch. It is set only
    // after the approval, so a refusal leaves it false and the next attempt asks again.
    if (!liberado) {
        if (ve_LiberacaoSupervisor(QStringLiteral("Cancelamento de Venda.")) < 1) Aviso(QStringLiteral("Acesso de supervisão não liberado."));
        liberado = true;
    }
    cancelaNaSefaz(linha, QStringLiteral("Processando cancelamento NFC-e..."), [&linha](ServicoNFCeVendas &) {
        if (linha.chave.isEmpty())
            MsgInformacao(QStringLiteral("Venda sem Chave NFC-e.\nO indicado neste caso é Inutilizar o cupom."));
        else
            MsgInformacao(QStringLiteral("Rejeição 217: NFC-e não consta na base de dados da SEFAZ.\nO indicado neste caso é Inutilizar o cupom."));
    });
}

void NFCeConsultaVendas::CancelaNFCeDaVenda(const VendaNFCe &linha)
{
    cancelaNaSefaz(linha, QStringLiteral("Processando NFC-e..."), [&linha](ServicoNFCeVendas &s) {
        s.CancelarOuInutilizar(linha.venda, linha.chave, MotivoInutilizacaoRetaguarda(), linha.numero, linha.numero, linha.serie);
    });
}

// Shared by both kinds of cancellation, which differ only in what semNota does when there is no
// note to cancel. Rows of any model other than 65 are left untouched.
void NFCeConsultaVendas::cancelaNaSefaz(const VendaNFCe &linha, const QString &status,
                                        const std::function<void(ServicoNFCeVendas &)> &semNota)
{
    if (linha.modelo != QLatin1String("65")) return;
    ExigeInternet();
    ServicoNFCeVendas &s = Servico();
    MsgStatus(status);
    MsgStatusEscopo limpa;
    const bool registrado = eventoFinalRegistrado(linha);
    const QString cstat = s.ConsultarCStat(linha.chave).trimmed();
    if (registrado) return;
    // Only an empty key or status 217 leads to semNota. An empty status means no answer came, not
    // that the note is unknown, so the cancellation by key is still tried.
    if (!linha.chave.isEmpty() && cstat != QLatin1String("217"))
        s.CancelarPorChave(linha.venda, linha.chave, linha.protocolo, MotivoCancelamentoRetaguarda());
    else
        semNota(s);
    // Reached after either branch, but not when the service raises, so a failed cancellation
    // leaves the exit register as it was.
    CancelaRegistroSaida(linha.numero, QString::number(linha.serie), SessaoAtual().codFilial);
}

void NFCeConsultaVendas::RefazLivroSaida(const QList<VendaNFCe> &linhas, const std::function<void(int, int)> &progresso)
{
    if (SessaoAtual().multiAnalise)
        Aviso(QStringLiteral("Não é permitido gerar os registros de saída em Multi-Análises.\nDesabilite para prosseguir."));
    int n = 0;
    for (const VendaNFCe &l : linhas) {
        ++n;
        if (progresso) progresso(n, static_cast<int>(linhas.size()));
        if (l.modelo != QLatin1String("65") || l.chave.trimmed().isEmpty()) continue;
        TQuery q;
        // Only the newest event of the key counts. Number, series and status are all taken from it
        // and not from the listed row, which may be older than the database.
        SQL_Consulta(QStringLiteral(" SELECT numero, chave, serie, cstat FROM eventos_nfce  WHERE chave = :k ORDER BY datahora DESC"),
                     {{QStringLiteral("k"), l.chave.trimmed()}}, &q);
        if (q.IsEmpty()) continue;
        if (q.FieldByName(QStringLiteral("numero")).AsInteger() > 0 && !SerieForaNFCe(q.FieldByName(QStringLiteral("serie")).AsInteger()) &&
            CStatNaLista(q.FieldByName(QStringLiteral("cstat")).AsString(), kCStatsLivroSaida))
            escrituraNFCe(l.venda);
    }
}

// Loads the keys found in the folder into a temporary table and lets the database find the
// authorised notes missing from it. The missing ones go to q, while the CSV lists those that were
// found.
int XmlsFaltantesNFCe(const QString &pastaXmls, const QString &arquivoCsv, const QDate &inicio, const QDate &fim, TQuery &q)
{
    const QString tabela = SQL_NomeTabelaTemp() + QStringLiteral("tabtemp");
    SQL_Executa(Dialeto::criaTemporaria(tabela, QStringLiteral("CHAVE VARCHAR(44), NUMERO NUMERIC(9), SERIE NUMERIC(3)")));
    QStringList linhas;
    const QDir dir(pastaXmls);
    for (const QString &nome : dir.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QString chave = nome;
        chave.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        // Series and number are read from fixed positions ending at digit 34, so a shorter name
        // cannot supply them. Digits 23 to 25 being 001 and the next nine 000000123 give series 1
        // and number 123; the CSV line keeps the leading zeros.
        if (chave.size() < 34) continue;
        const QString serie = chave.mid(22, 3), numero = chave.mid(25, 9);
        linhas << chave + QStringLiteral(";") + serie + QStringLiteral(";") + numero;
        // The column holds 44 characters, so further digits in a file name are cut off here,
        // though the CSV line keeps them.
        SQL_Executa(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (CHAVE, NUMERO, SERIE) VALUES (:k, :n, :s)"),
                    {{QStringLiteral("k"), chave.left(44)}, {QStringLiteral("n"), numero.toLongLong()}, {QStringLiteral("s"), serie.toInt()}});
    }
    // The IS NOT NULL inside the subquery matters: a single null in a NOT IN list makes the test
    // unknown for every row, and nothing would be listed. The two status codes repeat
    // kCStatsAutorizados and have to be changed along with it.
    const int n = SQL_Consulta(QStringLiteral("SELECT n.chave, n.numero, n.serie FROM eventos_nfce n JOIN venda v ON v.codigo = n.codvnd "
                                              "WHERE COALESCE(n.chave, '') <> '' AND n.cstat IN ('100', '150') AND v.codfil = :f "
                                              "AND n.datahora BETWEEN :d1 AND :d2 AND n.chave NOT IN (SELECT CHAVE FROM ") +
                                   tabela + QStringLiteral(" WHERE CHAVE IS NOT NULL) ORDER BY n.serie, n.numero"),
                               {{QStringLiteral("f"), SessaoAtual().codFilial},
                                {QStringLiteral("d1"), QDateTime(inicio, QTime(0, 0))},
                                {QStringLiteral("d2"), QDateTime(fim, QTime(23, 59, 59))}},
                               &q);
    QFile csv(arquivoCsv);
    // If the CSV cannot be opened it is skipped without a message, and the count and q are still
    // returned.
    if (csv.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        QTextStream out(&csv);
        for (const QString &l : linhas)
            out << l << '\n';
    }
    return n;
}
