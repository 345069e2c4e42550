/*
 * Carries out the NF-e services by exchanging files: a service writes a request into PastaEnvio,
 * waits in PastaRetorno for an answer or an .err file, and books the result in the database.
 * CarregaAmbienteNFe has to run before a request is built, because folders, environment and branch
 * data are read from the shared AmbienteNFe. The situation query is where authorisation,
 * cancellation and denial are booked, so a cancellation ends by calling it. Voiding and correction
 * letters book their own results. Starting the DANFE utility, printing a correction letter and
 * entering a note in the books go through hooks the program may install.
 */
#include "fiscal/nfe/ServicosNFe.h"

#include "fiscal/nfe/AmbienteNFe.h"
#include "fiscal/nfe/FormatosNFe.h"
#include "fiscal/nfe/GanchosNf.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/EntradaTexto.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/db/EmTransacao.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Turns the accented literals of this file, stored as UTF-8, into QString.
QString S(const char *t) { return QString::fromUtf8(t); }

// Empty unless SetIniciadorProgramaNFe installs one; IniciaUniDanfe then starts the program
// through QProcess.
IniciadorPrograma iniciador;

// Deletes the files however the operation ends.
struct ApagaAoFim
{
    // Removal takes place in the destructor, so it also covers early returns and exceptions. A
    // file that does not exist just makes the remove fail, and that result is ignored.
    QStringList arquivos;
    ~ApagaAoFim()
    {
        for (const QString &a : arquivos) QFile::remove(a);
    }
};

// The statements used with this list must call their parameter :c.
ParametrosSql cod(int codigo) { return {{QStringLiteral("c"), codigo}}; }

// Runs the statement with those of the values it names (one list serves
// several statements).
int executa(const QString &sql, const ParametrosSql &valores)
{
    // A value is kept when its marker occurs as a whole name. For 'c', the text ':codUser' does
    // not count because a letter follows ':c', but ':c' at the end of the statement or before a
    // comma does. The search goes on after a false match, and the break binds a value once even if
    // its marker is repeated.
    ParametrosSql usados;
    for (const auto &v : valores) {
        const QString marca = QLatin1Char(':') + v.first;
        for (int i = sql.indexOf(marca); i >= 0; i = sql.indexOf(marca, i + 1)) {
            const int depois = i + int(marca.size());
            if (depois == sql.size() || !(sql.at(depois).isLetterOrNumber() || sql.at(depois) == QLatin1Char('_'))) {
                usados << v;
                break;
            }
        }
    }
    return SQL_Executa(sql, usados, true, 60);
}

QString agoraNFe() { return DataHoraComFuso(QDateTime::currentDateTime()); }

int usuarioAtual() { return SessaoAtual().codUsuario; }

// the longest justification of a voiding or a cancellation the layout takes
constexpr int kMaxJustificativa = 255;

// State codes are normalised first, so ' sp' and 'SP' find the same IBGE code.
int codigoIBGE(const QString &uf) { return CodigoIBGEdaUF(uf.trimmed().toUpper()); }

// A value handed to UniDANFE as one argument: no quotes, no control
// characters (an argument list needs no quoting, but the utility parses
// "Nome=valor" pairs of its own).
bool argumentoLimpo(const QString &v)
{
    for (const QChar c : v)
        if (c.category() == QChar::Other_Control || c == QLatin1Char('"')) return false;
    return true;
}

bool emailValido(const QString &e)
{
    static const QRegularExpression re(QStringLiteral("^[^@\\s\"]+@[^@\\s\"]+\\.[^@\\s\"]+$"));
    return re.match(e).hasMatch();
}

// The note's letter of the situation of a cStat; empty keeps the note's.
QChar situacaoDoCStat(int cStat, const QString &resposta)
{
    // Every branch returns a letter, so the caller has a situation to write for any answer. A code
    // not listed gives 'R', and so does the 0 that results from a cStat that is not a number.
    switch (cStat) {
    case 100: return QLatin1Char('A');
    case 101:
    case 151:
    case 155: return QLatin1Char('C');
    case 102: return QLatin1Char('I');
    case 110:
    case 301: return QLatin1Char('D');
    case 135:
    case 136:
        // an event answer: only a registered cancellation cancels the note
        if (LeTagTexto(resposta, QStringLiteral("tpEvento")).trimmed() == QLatin1String("110111")) return QLatin1Char('C');
        return QLatin1Char('R');
    default: return QLatin1Char('R');
    }
}

}  // namespace

void SetIniciadorProgramaNFe(IniciadorPrograma f) { iniciador = std::move(f); }

// ---- service status ------------------------------------------------------------------------------

bool StatusServicoNFe(const QString &uf, bool mostra)
{
    // True means that the service answered; no answer, an .err file or an exception gives false.
    // `mostra` governs the message of success alone, as the failure alerts appear in either case.
    MsgStatusEscopo fecha;
    const QString estado = uf.trimmed().toUpper();
    MsgStatus(S("Verificando disponibilidade do serviço de NF-e/") + estado + S("..."));
    CarregaAmbienteNFe(0);
    const tNFeAmbiente &a = AmbienteNFe();
    // The stamp is taken once and shared by the request and both answer names. Taking it again for
    // each name could give different stamps, and the wait would look for files that never arrive.
    const QString carimbo = CarimboNFe(QDateTime::currentDateTime());
    const QString erro = a.PastaRetorno + carimbo + QStringLiteral("-ped-sta.err");
    const QString ok = a.PastaRetorno + carimbo + QStringLiteral("-sta.xml");
    const QString pedido = a.PastaEnvio + carimbo + QStringLiteral("-ped-sta.txt");
    // A file left under the same name would end the wait at once and be read as the new answer.
    QFile::remove(erro);
    QFile::remove(ok);
    // Declared before the request is written and outside the try, so the request is gone on any
    // way out, including an exception while writing it.
    ApagaAoFim apaga{{pedido, a.PastaEnvio + carimbo + QStringLiteral("-ped-sta.tmp")}};
    try {
        // cUF is the state asked about, which need not be the branch's own.
        GravaPedidoNFe(pedido, {QStringLiteral("tpEmis|%1").arg(a.TipoEmissao), QStringLiteral("tpAmb|%1").arg(a.Ambiente),
                                QStringLiteral("cUF|%1").arg(codigoIBGE(estado))});
        MsgStatus(S("Aguardando retorno da disponibilidade do serviço de NF-e/") + estado + S("..."));
        // The wait gives back the path that appeared, or an empty string if none did. The tests
        // that follow rely on this to tell the three outcomes apart.
        const QString resposta = AguardaArquivosNFe({ok, erro});
        if (resposta.isEmpty()) {
            MsgAlerta(S("Serviço para \"") + estado + S("\" indisponível.\n") + SemRespostaNFe());
            return false;
        }
        if (resposta == erro) {
            MsgAlerta(S("Serviço para \"") + estado + S("\" indisponível.\n") + LeArquivoTexto(erro, true));
            return false;
        }
        if (mostra)
            MsgInformacao(S("Posição da situação do serviço da NF-e: \n\n    Status:  ") + LeTagArquivo(ok, QStringLiteral("XMOTIVO")) +
                          S("\n    Versão:  ") + LeTagArquivo(ok, QStringLiteral("verAplic")));
        QFile::remove(ok);
        return true;
    } catch (const EAbort &) {
        // Neither handler shows anything: for the caller an interrupted check is the same as an
        // unavailable service.
        return false;
    } catch (const std::exception &) {
        return false;
    }
}

// ---- voiding -------------------------------------------------------------------------------------

bool InutilizaNFe(int codigoNota, bool lote)
{
    // The result says whether an answer was read, not whether the number was voided. A refusal by
    // the service also returns true and leaves the note as it was; fc_nf tells which of the two
    // happened.
    MsgStatusEscopo fecha;
    CarregaAmbienteNFe(codigoNota);
    const tNFeAmbiente &a = AmbienteNFe();
    MsgStatus(S("Coletando dados..."));
    QString motivo;
    // A batch must not stop for a dialog, so it uses a fixed reason. A single voiding asks for one
    // and aborts if the user cancels or leaves it blank.
    if (lote) {
        motivo = S("Inutilização em lote");
    } else {
        MsgStatus();
        if (!InputQuery(S("Atenção"), S("Motivo da Inutilização:"), motivo) || motivo.trimmed().isEmpty())
            MsgAlertaAborta(S("Não é possível efetivar a Inutilização.\nMotivo não informado."));
    }
    // User code 7, name ANA and reason 'erro' give '7.ANA - erro', 12 characters. The padding
    // below adds 100 more, making 112; the cut at 255 matters once this first part passes 155
    // characters.
    QString justificativa = QString::number(usuarioAtual()) + QLatin1Char('.') + SessaoAtual().nomeUsuario.trimmed() +
                            S(" - ") + motivo.trimmed();
    // the service's minimum length is met whatever the reason typed
    justificativa += QStringLiteral(" x").repeated(50);
    // The request is made of 'name|value' lines, so a pipe typed in the reason would be read as a
    // separator.
    justificativa.replace(QLatin1Char('|'), QLatin1Char(' '));
    // the layout takes at most 255 characters: a long reason is cut, not refused by the service
    justificativa = justificativa.left(kMaxJustificativa).trimmed();

    MsgStatus(S("Aguarde, acessando base de dados..."));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT numero, nfe_key, uf, emissao, serie FROM fc_nf WHERE codigo = :c"), cod(codigoNota), &q, 60);
    if (q.IsEmpty()) MsgAlertaAborta(S("Registro de Nota Fiscal não encontrado."));
    const QString numero = QString::number(q.FieldByName(QStringLiteral("numero")).AsInteger());

    // These names carry neither key nor stamp and are the same for every voiding. The old answers
    // must therefore be removed before the request is written, or the result of an earlier number
    // would be booked on this note.
    const QString xml = a.PastaRetorno + QStringLiteral("-inu.xml"), erro = a.PastaRetorno + QStringLiteral("-inu.err");
    QFile::remove(a.PastaRetorno + QStringLiteral("-inu.txt"));
    QFile::remove(xml);
    QFile::remove(erro);
    const QString pedido = a.PastaEnvio + QStringLiteral("-ped-inu.txt");
    // The service voids a range, and first and last number are equal here so that it covers this
    // note alone. The year goes with two digits from the issue date, 2024 as '24', and the series
    // as a plain number, '001' as 1. cUF and CNPJ are the branch's.
    GravaPedidoNFe(pedido, {QStringLiteral("tpAmb|%1").arg(a.Ambiente), QStringLiteral("cUF|%1").arg(codigoIBGE(a.UFFilial)),
                            QStringLiteral("ano|") + q.FieldByName(QStringLiteral("emissao")).AsDateTime().toString(QStringLiteral("yy")),
                            QStringLiteral("CNPJ|") + a.CnpjFilial, QStringLiteral("mod|55"),
                            QStringLiteral("serie|%1").arg(q.FieldByName(QStringLiteral("serie")).AsString().trimmed().toInt()),
                            QStringLiteral("nNFIni|") + numero, QStringLiteral("nNFFin|") + numero,
                            QStringLiteral("xJust|") + justificativa, QStringLiteral("versao|4.00")});
    MsgStatus(S("Aguardando retorno do WebService..."));
    const QString resposta = AguardaArquivosNFe({xml, erro});
    // The request is withdrawn when no answer came, since a number voided later on would not be
    // booked here.
    if (resposta.isEmpty()) {
        QFile::remove(pedido);
        MsgAlerta(S("Falha no processo de Inutilização da NF-e.\n") + SemRespostaNFe() + QLatin1Char('\n'));
        return false;
    }
    if (resposta == erro) {
        MsgAlerta(S("Falha no processo de Inutilização da NF-e.\n") + LeArquivoTexto(erro) + QLatin1Char('\n'));
        return false;
    }
    const QString cStat = LeTagArquivo(xml, QStringLiteral("cStat")).trimmed();
    // 102 is the voiding accepted and 563 says that the same range had already been requested;
    // both leave the number voided, so both are booked. Other codes change nothing.
    if (cStat == QLatin1String("102") || cStat == QLatin1String("563")) {
        // An answer without a protocol must not blank the stored one, so the column is then left
        // out of the UPDATE. The list still holds 'p', which executa drops because the statement
        // no longer names it.
        const QString prot = LeTagArquivo(xml, QStringLiteral("nProt")).trimmed();
        executa(QStringLiteral("UPDATE fc_nf SET posicao = 'C', nfe_sit = 'I'") +
                    (prot.isEmpty() ? QString() : QStringLiteral(", nfe_protId = :p")) + QStringLiteral(" WHERE codigo = :c"),
                {{QStringLiteral("p"), prot}, {QStringLiteral("c"), codigoNota}});
    }
    // Messages of single answers are withheld in a batch, where each would wait for the user.
    if (!lote) {
        const QString motivoSefaz = LeTagArquivo(xml, QStringLiteral("xMotivo")).trimmed();
        if (!motivoSefaz.isEmpty()) MsgInformacao(motivoSefaz);
    }
    return true;
}

// ---- correction letter ---------------------------------------------------------------------------

bool EnviarCCe(int codigoNota, const QString &correcao)
{
    // Goes through local checks, the exchange of files, the fc_cce row and the print, in this
    // order. False comes back when the exchange fails or the event is refused; invalid input
    // aborts before a request exists.
    MsgStatusEscopo fecha;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT COUNT(*) AS cnt FROM fc_cce WHERE codnf = :c"), cod(codigoNota), &q, 60);
    // The event's sequence follows the letters stored for this note: with two rows the next is 3.
    // As a row is written after success alone, a refused letter does not use up its number.
    const int sequencia = q.Fields(0).AsInteger() + 1;
    SQL_Consulta(QStringLiteral("SELECT nfe_key FROM fc_nf WHERE codigo = :c"), cod(codigoNota), &q, 60);
    const QString chave = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    // the key names the request's file: digits only
    if (chave.isEmpty() || soNumero(chave) != chave) MsgAlertaAborta(S("Chave da NF-e não informado ou inválido."));
    // one line of the request: the text may not break it
    const QString texto = QString(correcao).replace(QRegularExpression(QStringLiteral("[\\r\\n|]+")), QStringLiteral(" ")).trimmed();
    if (texto.isEmpty()) MsgAlertaAborta(S("Descrição da correção não informado."));
    if (texto.size() < 15) MsgAlertaAborta(S("A descrição da correção deve ser formado por 15 caracteres."));
    if (texto.size() > 1000) MsgAlertaAborta(S("A descrição da correção deve ter no máximo 1000 caracteres."));

    // The environment is loaded after the checks, so invalid input ends without reaching this
    // step.
    CarregaAmbienteNFe(codigoNota);
    const tNFeAmbiente &a = AmbienteNFe();
    MsgStatus(S("Enviando a carta de correção..."));
    const int lote = SQL_PegaNumero(QStringLiteral("LOTECCE"));
    // The file name takes two digits, so sequence 3 appears as '03', while the nSeqEvento line
    // carries the plain 3.
    const QString seq = QStringLiteral("%1").arg(sequencia, 2, 10, QLatin1Char('0'));
    const QString pedido = a.PastaEnvio + chave + seq + QStringLiteral("-env-cce.txt");
    // The access key supplies two of the fields: its first two digits are the issuing state's
    // code, and the 14 digits from position 6, counted from zero, are the issuer's CNPJ. The type
    // 110110 identifies a correction letter.
    GravaPedidoNFe(pedido, {QStringLiteral("idLote|%1").arg(lote), QStringLiteral("evento|%1").arg(sequencia),
                            QStringLiteral("cOrgao|") + chave.left(2), QStringLiteral("tpAmb|%1").arg(a.Ambiente),
                            QStringLiteral("CNPJ|") + chave.mid(6, 14), QStringLiteral("chNFe|") + chave,
                            QStringLiteral("dhEvento|") + agoraNFe(), QStringLiteral("tpEvento|110110"),
                            QStringLiteral("nSeqEvento|%1").arg(sequencia), QStringLiteral("verEvento|1.00"),
                            QStringLiteral("descEvento|Carta de Correcao"), QStringLiteral("xCorrecao|") + texto});
    MsgStatus(S("Aguardando retorno do WebService (CC-e) ..."));
    const QString xml = a.PastaRetorno + chave + seq + QStringLiteral("-ret-env-cce.xml");
    const QString erro = a.PastaRetorno + chave + QStringLiteral("-ret-env-cce.err");
    const QString resposta = AguardaArquivosNFe({xml, erro});
    bool sucesso = false;
    QString nProt;
    if (resposta.isEmpty()) {
        QFile::remove(pedido);
        MsgAlerta(S("Falha ao registrar a Carta de Correção da NF-e.\n") + SemRespostaNFe());
    } else if (resposta == erro) {
        MsgAlerta(S("Falha ao registrar a Carta de Correção da NF-e.\n") + LeArquivoTexto(erro));
    } else {
        const QString cStat = LeTagArquivo(xml, QStringLiteral("cStat"), false, 2).trimmed();
        // 135 is an event registered and linked to the note, 136 one registered but not yet
        // linked. Both count as accepted.
        sucesso = cStat == QLatin1String("135") || cStat == QLatin1String("136");
        if (!sucesso)
            MsgAlerta(S("Falha ao solicitar a Carta de Correção.\n\nCódigo de Retorno da SEFAZ:  ") + cStat + QLatin1Char('\n') +
                      LeTagArquivo(xml, QStringLiteral("xMotivo"), false, 2));
        nProt = LeTagArquivo(xml, QStringLiteral("nProt")).trimmed();
    }
    // After a failure the next attempt has the same sequence and so waits for the same answer
    // name. The files are removed here so that it cannot read this refusal as its own answer.
    if (!sucesso) {
        QFile::remove(xml);
        QFile::remove(erro);
        return false;
    }
    {
        // The row is written after the service has accepted the letter, and it is also what
        // advances the sequence for the next one. The stored time is cut to the minute: 14:37:52
        // is kept as 14:37:00.
        EmTransacao([&] {
            SQL_Executa(QStringLiteral("INSERT INTO fc_cce (codnf, lote, tpAmb, dhEvento, xCorrecao, nProt, codUser) "
                                       "VALUES (:c, :l, :a, :d, :x, :p, :u)"),
                        {{QStringLiteral("c"), codigoNota}, {QStringLiteral("l"), lote},
                         {QStringLiteral("a"), QString::number(a.Ambiente)},
                         {QStringLiteral("d"), QDateTime(QDate::currentDate(), QTime(QTime::currentTime().hour(), QTime::currentTime().minute()))},
                         {QStringLiteral("x"), texto}, {QStringLiteral("p"), nProt}, {QStringLiteral("u"), usuarioAtual()}},
                        true, 60);
        });
    }
    MsgStatus();
    // Printing comes after the row is stored. Where no printing hook is installed the user gets an
    // alert, and the letter still counts as sent.
    ImprimirCCe(codigoNota);
    return true;
}

// ---- cancel event --------------------------------------------------------------------------------

bool CancelarNFe(const QString &chaveInformada, const QString &protocoloInformado)
{
    // This function sends the cancel event and writes nothing to the note itself. The booking is
    // left to the situation query at the end, so the note changes according to what the service
    // then reports.
    MsgStatusEscopo fecha;
    const QString protocolo = protocoloInformado.trimmed(), chave = chaveInformada.trimmed();
    if (protocolo.isEmpty()) MsgAlertaAborta(S("Protocolo da NF-e para cancelamento não informado."));
    if (chave.isEmpty() || soNumero(chave) != chave) MsgAlertaAborta(S("Chave da NF-e não informado ou inválido."));
    MsgStatus(S("Aguarde..."));
    TQuery q;
    // The key has to lead to a note here, because the environment is loaded by the note's code.
    SQL_Consulta(QStringLiteral("SELECT f.codigo FROM fc_nf f WHERE f.nfe_key = :k"), {{QStringLiteral("k"), chave}}, &q, 60);
    if (q.IsEmpty()) MsgAlertaAborta(S("Registro de Nota Fiscal de chave \"") + chave + S("\" não encontrado."));
    MsgStatus(S("Inicializando servico NF-e..."));
    CarregaAmbienteNFe(q.Fields(0).AsInteger());
    const tNFeAmbiente &a = AmbienteNFe();
    MsgStatus(S("Enviando o cancelamento da NF-e..."));
    QString motivo;
    MsgStatus();
    if (!InputQuery(S("Atenção"), S("Motivo do Cancelamento:"), motivo) || motivo.trimmed().isEmpty())
        MsgAlertaAborta(S("Não é possível efetivar o cancelamento.\nMotivo não informado."));
    // The user's name goes in front of the reason and counts towards both the minimum and the
    // maximum length.
    QString justificativa = (SessaoAtual().nomeUsuario + S(" - ") + motivo).trimmed();
    // The minimum of 15 characters is reached with X: 'ANA - erro' has 10 and becomes 'ANA -
    // erroXXXXX'.
    if (justificativa.size() < 15) justificativa = justificativa.leftJustified(15, QLatin1Char('X'));
    // The cut comes before the escaping. The other way round it could split an entity such as
    // '&amp;' and leave invalid XML, and the limit would count markup instead of the characters
    // typed.
    justificativa = justificativa.left(kMaxJustificativa).trimmed().toHtmlEscaped();

    const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
    const QString q2 = QStringLiteral("\"");
    // Unlike the other requests, this one is the event's XML itself, so free text has to be
    // escaped. The Id joins 'ID', the event type, the key and a two-digit sequence; it must agree
    // with tpEvento, chNFe and nSeqEvento further down, so changing one of them means changing the
    // Id too. idLote is padded with zeros to 15 digits.
    const QStringList linhas = {
        QStringLiteral("<envEvento xmlns=") + q2 + ns + q2 + QStringLiteral(" versao=") + q2 + QStringLiteral("1.00") + q2 + QStringLiteral(">"),
        QStringLiteral("<idLote>%1</idLote>").arg(a.Lote, 15, 10, QLatin1Char('0')),
        QStringLiteral("<evento xmlns=") + q2 + ns + q2 + QStringLiteral(" versao=") + q2 + QStringLiteral("1.00") + q2 + QStringLiteral(">"),
        QStringLiteral("<infEvento Id=") + q2 + QStringLiteral("ID110111") + chave + QStringLiteral("01") + q2 + QStringLiteral(">"),
        QStringLiteral("<cOrgao>%1</cOrgao>").arg(codigoIBGE(a.UFFilial)),
        QStringLiteral("<tpAmb>%1</tpAmb>").arg(a.Ambiente),
        QStringLiteral("<CNPJ>") + a.CnpjFilial + QStringLiteral("</CNPJ>"),
        QStringLiteral("<chNFe>") + chave + QStringLiteral("</chNFe>"),
        QStringLiteral("<dhEvento>") + agoraNFe() + QStringLiteral("</dhEvento>"),
        QStringLiteral("<tpEvento>110111</tpEvento>"),
        QStringLiteral("<nSeqEvento>1</nSeqEvento>"),
        QStringLiteral("<verEvento>1.00</verEvento>"),
        QStringLiteral("<detEvento versao=") + q2 + QStringLiteral("1.00") + q2 + QStringLiteral(">"),
        QStringLiteral("<descEvento>Cancelamento</descEvento>"),
        QStringLiteral("<nProt>") + protocolo.toHtmlEscaped() + QStringLiteral("</nProt>"),
        QStringLiteral("<xJust>") + justificativa + QStringLiteral("</xJust>"),
        QStringLiteral("</detEvento>"),
        QStringLiteral("</infEvento>"),
        QStringLiteral("</evento>"),
        QStringLiteral("</envEvento>"),
    };
    const QString pedido = a.PastaEnvio + chave + QStringLiteral("-env-canc.xml");
    GravaPedidoNFe(pedido, linhas);
    const QString xml = a.PastaRetorno + chave + QStringLiteral("-ret-env-canc.xml");
    const QString erro = a.PastaRetorno + chave + QStringLiteral("-ret-env-canc.err");
    QString aguardando = S("Aguardando retorno do WebService para Cancelamento...");
    // The user with code 1 also sees which file is being waited for.
    if (usuarioAtual() == 1) aguardando += QLatin1Char('\n') + xml;
    MsgStatus(aguardando);
    const QString resposta = AguardaArquivosNFe({xml, erro});
    if (resposta.isEmpty()) {
        QFile::remove(pedido);
        MsgAlerta(S("Falha no processo de Cancelamento da NF-e.\n") + SemRespostaNFe());
        return false;
    }
    if (resposta == erro) {
        MsgAlerta(S("Falha no processo de Cancelamento da NF-e.\n") + LeArquivoTexto(erro));
        return false;
    }
    // The text answer is a line of fields separated by semicolons, and the fourth holds the
    // service's message. The size test lets an empty or shorter answer pass on to the query
    // instead of reading beyond the list.
    const QStringList partes = LeArquivoTexto(a.PastaRetorno + chave + QStringLiteral("-ret-env-canc.txt"), true).split(QLatin1Char(';'));
    // A rejection aborts here, before the query, so the database stays untouched.
    if (partes.size() > 3 && partes.at(3).startsWith(QStringLiteral("Rejeicao")))
        MsgAlertaAborta(partes.at(3) + S("\nProtocolo: ") + protocolo);
    // Asks the service for the note's present situation. A confirmed cancellation is booked there
    // through CancelaNotaFiscal, in the note and in its ledger rows.
    ConsultaSituacaoNFe(chave, true);
    return true;
}

// ---- situation query -----------------------------------------------------------------------------

int TrocaSituacaoNFe(const QString &chave, const QString &pedido, const QStringList &linhas, const QString &documento,
                     bool mostra, QString &resposta)
{
    // Performs one question and answer and leaves the database alone. It returns 1 with the answer
    // in `resposta`, 0 when nothing came and -1 for an error file; in the last two cases
    // `resposta` is not changed. The caller loads the environment beforehand and supplies the
    // request's path and lines, and `documento` is the name used in messages.
    const tNFeAmbiente &a = AmbienteNFe();
    const QString xml = a.PastaRetorno + chave + QStringLiteral("-sit.xml");
    const QString erro = a.PastaRetorno + chave + QStringLiteral("-ped-sit.err");
    const QString erroSit = a.PastaRetorno + chave + QStringLiteral("-sit.err");
    // Answer names are built from the key, so a second query of the same document would otherwise
    // find the answer of the first and report an outdated situation.
    QFile::remove(xml);
    QFile::remove(a.PastaRetorno + chave + QStringLiteral("-sit.txt"));
    QFile::remove(erroSit);
    GravaPedidoNFe(pedido, linhas);
    QString aguardando = S("Aguardando retorno do WebService de Consulta...");
    if (usuarioAtual() == 1) aguardando += S("\n   >> ") + xml + S("\n   >> ") + erro;
    MsgStatus(aguardando);
    const QString veio = AguardaArquivosNFe({xml, erro});
    const QString falha = S("Falha ao consultar a situação da ") + documento + S(".\n");
    if (veio.isEmpty()) {
        // a request left behind would be answered after the caller gave up
        QFile::remove(pedido);
        if (mostra) MsgAlerta(falha + SemRespostaNFe());
        return 0;
    }
    MsgStatus(S("Processando retorno do WebService de Consulta..."));
    // Two error files may exist for one key, one about the request and one about the query, and
    // the texts of both go into the message.
    if (veio == erro) {
        const QString t1 = LeArquivoTexto(erro, true), t2 = LeArquivoTexto(erroSit, true);
        if (mostra) MsgAlerta(falha + t1 + QLatin1Char('\n') + t2);
        return -1;
    }
    QFile::remove(a.PastaRetorno + chave + QStringLiteral("-sit.txt"));
    resposta = LeArquivoTexto(xml, true);
    return 1;
}

// A key that was passed in is returned trimmed, without a dialog; a blank one is asked for, and
// cancelling aborts. Whether it consists of digits is left for the caller to check.
QString ChaveDaConsultaSituacao(const QString &informada)
{
    QString chave = informada.trimmed();
    if (chave.isEmpty()) {
        if (!InputQuery(S("Atenção"), S("Informe a Chave de Acesso:"), chave) || chave.trimmed().isEmpty())
            MsgAlertaAborta(S("Chave não informada ou inválida."));
        chave = chave.trimmed();
    }
    return chave;
}

// Returns an empty string when the note was entered or there is no hook, and otherwise the warning
// to show. The text is returned instead of displayed because the caller's transaction is still
// open at this point.
QString EscrituraNFeAutorizada(int nota)
{
    if (!GanchosNf().EscriturarNFe) return QString();  // a program without the fiscal books
    try {
        // The savepoint confines a failure to the booking: what the hook wrote is undone, while
        // the caller's update of the note survives and can be confirmed.
        TransacaoSql t(TransacaoSql::Aninhamento::PontoDeSalvamento);
        GanchosNf().EscriturarNFe(nota);
        t.Confirma();
    } catch (const std::exception &) {
        // the authorisation itself stands
        return S("A NF-e foi autorizada, mas não entrou no livro de saídas.\n"
                 "Recomponha o registro de saída pela consulta de notas fiscais (botão \"Registros\").");
    }
    return QString();
}

// Returns the service's cStat, or 0 and -1 as they come from TrocaSituacaoNFe when there is no
// answer to book. `mostra` silences the result and the exchange failures, but not the alerts about
// the books or the database.
int ConsultaSituacaoNFe(const QString &chaveInformada, bool mostra)
{
    MsgStatusEscopo fecha;
    const QString chave = ChaveDaConsultaSituacao(chaveInformada);
    MsgStatus(S("Efetivando a solicitação..."));
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT codigo FROM fc_nf WHERE nfe_key = :k"), {{QStringLiteral("k"), chave}}, &q, 60);
    if (q.IsEmpty()) MsgAlertaAborta(S("Registro de Nota Fiscal de chave \"") + chave + S("\" não encontrado."));
    // a key typed by a person names files: digits only
    if (soNumero(chave) != chave) MsgAlertaAborta(S("Chave não informada ou inválida."));
    const int nota = q.Fields(0).AsInteger();
    CarregaAmbienteNFe(nota);
    const tNFeAmbiente &a = AmbienteNFe();
    QString conteudo;
    const int troca = TrocaSituacaoNFe(chave, a.PastaEnvio + chave + QStringLiteral("-ped-sit.txt"),
                                       {QStringLiteral("tpAmb|%1").arg(a.Ambiente), QStringLiteral("xServ|CONSULTAR"),
                                        QStringLiteral("chNFe|") + chave, QStringLiteral("versao|4.00")},
                                       QStringLiteral("NF-e"), mostra, conteudo);
    // Without an answer nothing is known about the note, so its stored situation is kept.
    if (troca <= 0) return troca;
    const QString nProt = LeTagTexto(conteudo, QStringLiteral("NPROT")).trimmed();
    const QString cStatTexto = LeTagTexto(conteudo, QStringLiteral("cStat")).trimmed();
    const int cStat = cStatTexto.toInt();
    if (mostra)
        MsgInformacao(S("Resultado da Pesquisa da NF-e Chave: \n") + chave + S("\n\n    Estado: ") +
                      UFdoCodigoIBGE(LeTagTexto(conteudo, QStringLiteral("CUF")).trimmed().toInt()) + S("\n    Motivo: ") +
                      cStatTexto + QLatin1Char('.') + LeTagTexto(conteudo, QStringLiteral("XMOTIVO")));

    const QChar situacao = situacaoDoCStat(cStat, conteudo);
    QString semLivro;
    try {
        TransacaoSql t;
        // One list for all the branches below; executa passes on what each statement names. A
        // statement that uses a new marker needs its value added here.
        const ParametrosSql p = {{QStringLiteral("c"), nota}, {QStringLiteral("u"), usuarioAtual()},
                                 {QStringLiteral("p"), nProt}, {QStringLiteral("d"), QDateTime::currentDateTime()},
                                 {QStringLiteral("s"), QString(situacao)}};
        if (situacao == QLatin1Char('A')) {
            // An answer without a protocol keeps the stored one. posicao 'F' is also what
            // ImprimirDanfeNFe requires before it prints.
            executa(QStringLiteral("UPDATE fc_nf SET nfe_sit = 'A', posicao = 'F', codUser = :u") +
                        (nProt.isEmpty() ? QString() : QStringLiteral(", nfe_protId = :p")) + QStringLiteral(" WHERE codigo = :c"),
                    p);
            // Comes between the two updates on purpose: the note is already marked as authorised
            // when the hook runs, and ledger rows the hook links to the note are reached by the
            // fc_regs update that follows.
            semLivro = EscrituraNFeAutorizada(nota);
            executa(QStringLiteral("UPDATE fc_regs SET dtStatus = :d, posicao = 'F', userAtu = :u WHERE codvinculado = :c"), p);
        } else if (situacao == QLatin1Char('C')) {
            // Runs within the transaction opened above, so the note, its ledger rows and the
            // situation are confirmed together.
            CancelaNotaFiscal(nota);
            executa(QStringLiteral("UPDATE fc_nf SET nfe_sit = 'C' WHERE codigo = :c"), p);
        } else if (situacao == QLatin1Char('I')) {
            // a voided number is no note: as the voiding itself books it
            executa(QStringLiteral("UPDATE fc_nf SET posicao = 'C', nfe_sit = 'I' WHERE codigo = :c"), p);
        } else {
            // denied or rejected: the note and its ledger rows stay as they are
            executa(QStringLiteral("UPDATE fc_nf SET nfe_sit = :s WHERE codigo = :c"), p);
        }
        t.Confirma();
        // Shown after the confirmation, so that no open transaction waits for the user to close
        // the message.
        if (!semLivro.isEmpty()) MsgAlerta(semLivro);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &) {
        MsgAlerta(S("Falha no processamento da transação atual."));
        MsgAlerta(S("Falha ao atualizar a situação da NF-e na base de dados."));
    }
    // Reached after a database failure too, since that handler only alerts. The code tells what
    // the service answered, not that it was stored.
    return cStat;
}

// ---- DANFE ---------------------------------------------------------------------------------------

void ImprimirDanfeNFe(const QString &chaveInformada, bool visualizar, bool imprimir, bool continuar)
{
    tNFeAmbiente &a = AmbienteNFe();
    const tLimpaImpressoraDanfe limpa{a};
    const QString chave = chaveInformada.trimmed();
    TQuery q;
    // Notes whose posicao is not 'F', such as cancelled or voided ones, are reported as not found.
    // The customer is optional; without one the e-mail is blank and is left out of the call.
    SQL_Consulta(QStringLiteral("SELECT f.codigo, f.emissao, c.email FROM fc_nf f LEFT JOIN cliente c ON c.codigo = f.resp "
                                "WHERE f.nfe_key = :k AND f.posicao = 'F'"),
                 {{QStringLiteral("k"), chave}}, &q, 60);
    // This ends with an alert whatever `continuar` says; that flag governs the failures inside
    // IniciaUniDanfe.
    if (q.IsEmpty() || chave.isEmpty() || soNumero(chave) != chave) {
        MsgAlerta(S("Não é possível emitir o DANFE.\nNF-e da chave ") + chave + S(" não encontrado."));
        return;
    }
    CarregaAmbienteNFe(q.Fields(0).AsInteger());
    // The authorised XML is located by the key and the issue date.
    IniciaUniDanfe(ArquivoAutorizadoNFe(chave, q.Fields(1).AsDateTime().date()),
                   S("Falha na emissão do DANFE.\nArquivo eletrônico XML da NF-e não encontrado."), visualizar, imprimir, continuar,
                   q.Fields(2).AsString().trimmed());
}

// Expects the environment to be loaded already, since it reads ImpressoraDanfe without loading
// anything. The caller supplies the text for a missing XML, so the function can serve other
// documents.
void IniciaUniDanfe(const QString &xml, const QString &faltaXml, bool visualizar, bool imprimir, bool continuar,
                    const QString &email)
{
    const tNFeAmbiente &a = AmbienteNFe();
    // `continuar` decides what a failure does: with it the message is shown and the flow goes on,
    // without it the message aborts the operation.
    const auto falha = [continuar](const QString &texto) {
        if (continuar) MsgAlerta(texto);
        else MsgAlertaAborta(texto);
    };
    if (!QFileInfo::exists(xml)) falha(faltaXml);
    const QString programa = NormalizaCaminho(LeConfig(QStringLiteral("NfeUnidanfe")));
    if (programa.isEmpty() || !QFileInfo(programa).isFile())
        falha(S("Falha na emissão do DANFE.\nUtilitário UniDANFE não configurado ou inválido."));

    // Each pair is an element of its own, so a path with blanks reaches the utility as one
    // argument.
    QStringList args = {QStringLiteral("Arquivo=") + xml, QStringLiteral("Visualizar=") + (visualizar ? QLatin1Char('1') : QLatin1Char('0')),
                        QStringLiteral("Imprimir=") + (imprimir ? QLatin1Char('1') : QLatin1Char('0'))};
    const QString impressora = a.ImpressoraDanfe.trimmed();
    // A printer name with quotes or control characters is left out without a message, and the
    // utility then receives no 'Impressora=' pair.
    if (!impressora.isEmpty() && argumentoLimpo(impressora)) args << QStringLiteral("Impressora=") + impressora;
    if (email.contains(QLatin1Char('@')) && emailValido(email)) args << QStringLiteral("Email=") + email;
    // The process is detached and goes on independently of this program. The result says that it
    // was started, not that the DANFE was printed or sent.
    const bool iniciado = iniciador ? iniciador(programa, args) : QProcess::startDetached(programa, args);
    if (!iniciado) MsgAlerta(S("Falha na emissão do DANFE.\nNão foi possível iniciar o utilitário UniDANFE."));
}

// ---- correction letter print ---------------------------------------------------------------------

namespace {
// The hook receives the note's code. It stays empty until SetImpressaoCCe is called, and a later
// call replaces it.
std::function<void(int)> g_impressaoCCe;
}

void SetImpressaoCCe(std::function<void(int codigoNota)> imprime) { g_impressaoCCe = std::move(imprime); }

void ImprimirCCe(int codigoNota)
{
    // Calling an empty std::function would throw, hence the test.
    if (!g_impressaoCCe) {
        MsgAlerta(S("Função indisponível neste momento."));
        return;
    }
    g_impressaoCCe(codigoNota);
}

// ---- note routines -------------------------------------------------------------------------------

void CancelaNotaFiscal(int codigoNota)
{
    // Ledger rows and note change in one transaction, so neither is left cancelled without the
    // other. Both statements take the same list and therefore bear the same time and user. It can
    // also run inside a caller's transaction, as in ConsultaSituacaoNFe.
    EmTransacao([&] {
        const ParametrosSql p = {{QStringLiteral("c"), codigoNota}, {QStringLiteral("u"), usuarioAtual()},
                                 {QStringLiteral("d"), QDateTime::currentDateTime()}};
        executa(QStringLiteral("UPDATE fc_regs SET posicao = 'C', dtStatus = :d, userAtu = :u WHERE codvinculado = :c"), p);
        SQL_Executa(QStringLiteral("UPDATE fc_nf SET posicao = 'C', nfe_sit = 'C', codUser = :u, dtStatus = :d WHERE codigo = :c"), p,
                    true, 60);
    });
}

// Cancels the ledger rows of an NFC-e, model 65, found by number, series and branch instead of a
// link to fc_nf. No note row is touched, and if nothing matches nothing changes. The series is
// trimmed before the comparison.
void CancelaRegistroSaida(int numero, const QString &serie, int codfil)
{
    EmTransacao([&] {
        SQL_Executa(QStringLiteral("UPDATE fc_regs SET posicao = 'C', dtStatus = :d, userAtu = :u "
                                   "WHERE numero = :n AND codfil = :f AND especie = '65' AND serie = :s"),
                    {{QStringLiteral("d"), QDateTime::currentDateTime()}, {QStringLiteral("u"), usuarioAtual()},
                     {QStringLiteral("n"), numero}, {QStringLiteral("f"), codfil}, {QStringLiteral("s"), serie.trimmed()}},
                    true, 60);
    });
}

// Weights run from 2 to 9 from the last digit leftwards and then start again at 2. For '123' the
// sum is 3*2 + 2*3 + 1*4 = 16, the remainder by 11 is 5 and the digit is 6. An empty text sums 0
// and gives '0'.
QString DigitoModulo11(const QString &digitos)
{
    int soma = 0, peso = 2;
    for (int i = int(digitos.size()) - 1; i >= 0; --i) {
        const QChar c = digitos.at(i);
        // A character outside 0 to 9 ends the calculation with 'X', which cannot equal a numeric
        // check digit. The explicit range also refuses digits of other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QStringLiteral("X");
        soma += c.digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, and become 0. The text
    // '6' sums 12, leaves 1 and so yields '0'.
    const int d = 11 - soma % 11;
    return QString::number(d >= 10 ? 0 : d);
}

// True when the text has no digits or when its digits, joined together, do not occur in the list.
// '1-2' is searched as '12'. The search is for a run of characters, so '12' is found in '3,12,7'
// and within '3123' as well.
bool NumerosForaDaLista(const QString &texto, const QString &lista)
{
    const QString d = soNumero(texto);
    return d.isEmpty() || !lista.contains(d);
}
