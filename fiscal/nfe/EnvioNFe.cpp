/*
 * Drives one NF-e through UniNFe by exchanging files: EnviarNFe puts the text file in the send
 * folder and then waits, stage by stage, for either a success or an error file. The stages cannot
 * be reordered, since each answer's file name is built from the previous result: the base name
 * leads to the key, the key to the batch, the batch to the receipt and the receipt to the
 * protocol. Results are kept in the shared AmbienteNFe() and written to the note through stored
 * routines. RegistraEnvioNFe makes this reachable from the note register through GanchosNf().
 */
#include "fiscal/nfe/EnvioNFe.h"

#include "fiscal/nfe/RotinasFiscais.h"
#include "fiscal/nfe/GanchosNf.h"
#include "fiscal/nfe/AmbienteNFe.h"
#include "fiscal/nfe/ServicosNFe.h"

#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

// The messages hold accented letters in UTF-8, which a Latin-1 conversion would garble.
QString S(const char *t) { return QString::fromUtf8(t); }

void rotina(const char *nome, const QVariantList &valores)
{
    // The fiscal routines are registered on first need, so a caller does not depend on start-up
    // having done it.
    if (!BuscaRotina(QString::fromLatin1(nome))) RegistraRotinasFiscais();
    tStoredProc &sp = Dados().StoredProc();
    sp.SetProcedureName(QString::fromLatin1(nome));
    sp.SetParams(valores);
    sp.ExecProc();
}

// Waits for one of the answers of a stage, the status window showing the
// stage; the first answer found, empty when none came in time (said so).
QString aguarda(const QString &texto, const QStringList &respostas, const QString &falha)
{
    MsgStatus(texto);
    const QString r = AguardaArquivosNFe(respostas);
    if (r.isEmpty()) MsgAlerta(falha + SemRespostaNFe());
    return r;
}

}  // namespace

std::function<QString(const QString &)> &EnviaXmlNotaSeguraNFe()
{
    // One object for the whole program, created at the first call and empty until a function is
    // assigned through the returned reference; callers must test it before invoking it.
    static std::function<QString(const QString &)> f;
    return f;
}

// The values are passed by position: the note's code first, then what is stored on it.
void AtuNfChave(int codigoNota, const QString &chave) { rotina("usp_AtuNf_Chave", {codigoNota, chave}); }
void AtuNfLote(int codigoNota, int lote) { rotina("usp_AtuNf_Lote", {codigoNota, lote}); }
void AtuNfRecibo(int codigoNota, const QString &recibo) { rotina("usp_AtuNf_Recibo", {codigoNota, recibo}); }

bool EnviarNFe(int codigoNota, const QString &arquivo, bool mostraErros)
{
    MsgStatusEscopo fecha;
    CarregaAmbienteNFe(codigoNota);
    tNFeAmbiente &a = AmbienteNFe();
    // The environment outlives this call, so the key is cleared first; a send that fails before
    // stage 2 ends then leaves it empty instead of showing an earlier note's key.
    a.Chave.clear();
    MsgStatus(S("Enviando NF-e..."));

    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT emissao FROM fc_nf WHERE codigo = :c"), {{QStringLiteral("c"), codigoNota}}, &q, 60);
    if (q.IsEmpty()) MsgAlertaAborta(S("Registro de Nota Fiscal não encontrado."));
    // The session company's CNPJ, digits only, names the file; the branch's CNPJ stands in when
    // that leaves nothing.
    QString cnpj = soNumero(SessaoAtual().cnpjEmpresa);
    if (cnpj.isEmpty()) cnpj = a.CnpjFilial;
    const QString base = BaseArquivoNFe(codigoNota, cnpj, q.Fields(0).AsDateTime());

    // 1. the text file into the send folder
    const QString enviado = a.PastaEnvio + base + QStringLiteral("txt");
    // QFile::rename and QFile::copy refuse to overwrite, so a file left from an earlier attempt
    // would block the handover.
    QFile::remove(enviado);
    if (!QFileInfo::exists(arquivo) || !(QFile::rename(arquivo, enviado) || (QFile::copy(arquivo, enviado) && QFile::remove(arquivo))))
        MsgAlertaAborta(S("Não foi possível entregar o arquivo da NF-e ao UniNFe:\n\"") + enviado + S("\"."));

    // 2. key
    const QString chaveOk = a.PastaRetorno + base + QStringLiteral("txt"), chaveErro = a.PastaRetorno + base + QStringLiteral("err");
    const QString rChave = aguarda(S("Aguardando retorno da Chave da NF-e..."), {chaveOk, chaveErro},
                                   S("Falha na obtenção da Chave da NF-e.\nDetalhes: \n\n"));
    if (rChave.isEmpty()) {
        // never picked up: withdrawn, so a late pick-up cannot send a note the program gave up on
        QFile::remove(enviado);
        return false;
    }
    MsgStatus(S("Obtendo Chave da NF-e..."));
    // The success file wins if both exist. Its presence is not enough, though: the key is taken
    // only when the text contains CSTAT=01, compared in upper case.
    const QString resposta = LeArquivoTexto(QFileInfo::exists(chaveOk) ? chaveOk : chaveErro, true);
    MsgStatus(S("Tratando obtenção de informações de Chave NF-e..."));
    QString chave;
    if (resposta.toUpper().contains(QStringLiteral("CSTAT=01"))) chave = ChaveDaRespostaNFe(resposta);
    else MsgAlerta(S("Falha na obtenção da Chave da NF-e.\nDetalhes: \n\n") + resposta);
    // Both answers are named after the note and not after the attempt, so one left behind would be
    // taken as the reply to the next send.
    QFile::remove(chaveOk);
    QFile::remove(chaveErro);
    if (chave.isEmpty()) return false;
    a.Chave = chave;
    AtuNfChave(codigoNota, chave);

    // 3. batch
    MsgStatus(S("Aguardando retorno do Número do Lote da NF-e..."));
    const QString loteOk = a.PastaRetorno + chave + QStringLiteral("-num-lot.xml"), loteErro = a.PastaRetorno + chave + QStringLiteral("-nfe.err");
    const QString rLote = aguarda(S("Aguardando retorno do Número de Lote da NF-e..."), {loteOk, loteErro},
                                  S("Falha na obtenção do Número de Lote da NF-e.\nSegue os detalhes: \n\n"));
    if (rLote.isEmpty()) return false;
    MsgStatus(S("Obtendo Número do Lote da NF-e..."));
    int lote = 0;
    // toInt gives 0 for an empty or unreadable tag, and the error branch leaves 0 as well, so the
    // single test below stops both cases.
    if (QFileInfo::exists(loteOk)) lote = LeTagArquivo(loteOk, QStringLiteral("NumeroLoteGerado"), true).trimmed().toInt();
    else MsgAlerta(S("Falha na obtenção do Número de Lote da NF-e.\nSegue os detalhes: \n\n") + LeArquivoTexto(loteErro, true));
    if (lote <= 0) return false;
    a.Lote = lote;
    AtuNfLote(codigoNota, lote);

    // 4. receipt
    MsgStatus(S("Aguardando retorno do Número do Recibo da NF-e (webService)..."));
    // From here the files are named by batch number, in the form NumeroArquivoNFe gives it, and no
    // longer by key.
    const QString nLote = NumeroArquivoNFe(QString::number(lote));
    const QString recOk = a.PastaRetorno + nLote + QStringLiteral("-rec.xml"), recErro = a.PastaRetorno + nLote + QStringLiteral("-rec.err");
    const QString rRec = aguarda(S("Aguardando retorno do Recibo da NF-e..."), {recOk, recErro},
                                 S("Falha ao receber número do Recibo da NF-e.\nSegue os detalhes: \n\n"));
    if (rRec.isEmpty()) return false;
    MsgStatus(S("Obtendo Recibo da NF-e..."));
    QString recibo;
    if (QFileInfo::exists(recOk)) recibo = LeTagArquivo(recOk, QStringLiteral("NREC")).trimmed();
    else MsgAlerta(S("Falha ao receber número do Recibo da NF-e.\nSegue os detalhes: \n\n") + LeArquivoTexto(recErro));
    if (recibo.isEmpty()) return false;
    a.Recibo = recibo;

    // 5. protocol and result
    MsgStatus(S("Aguardando retorno do Número do Protocolo da NF-e (webService)..."));
    const QString proOk = a.PastaRetorno + recibo + QStringLiteral("-pro-rec.xml"), proErro = a.PastaRetorno + recibo + QStringLiteral("-pro-rec.err");
    MsgStatus(S("Aguardando retorno do Protocolo da NF-e..."));
    // Unlike the earlier stages, silence here neither alerts nor returns: the batch already has a
    // receipt, so the situation query further down settles the note's outcome. The callback shows
    // the remaining count in the status window.
    const QString rPro = AguardaArquivosNFe({proOk, proErro}, [](int restante) {
        MsgStatus(S("Aguardando retorno da situação da NF-e no SEFAZ (webService) :: %1 ...").arg(restante));
    });
    a.Protocolo.clear();
    if (!rPro.isEmpty()) {
        MsgStatus(S("Obtendo Protocolo da NF-e..."));
        if (QFileInfo::exists(proOk)) a.Protocolo = LeTagArquivo(proOk, QStringLiteral("NPROT")).trimmed();
        else MsgAlerta(S("Falha ao receber número do Protocolo da NF-e.\nSegue os detalhes: \n\n") + LeArquivoTexto(proErro));
    }
    MsgStatus(S("Obtendo Número do Recibo da NF-e (webService)..."));
    // Stored only after the protocol wait, but whether or not a protocol arrived, so the receipt
    // is kept for a note without an answer.
    AtuNfRecibo(codigoNota, recibo);
    MsgStatus(S("Finalizando situação da NF-e junto ao SEFAZ (webService)..."));

    QString cStat;
    if (QFileInfo::exists(proOk)) {
        // the first cStat is the batch's, the second the note's
        cStat = LeTagArquivo(proOk, QStringLiteral("cStat"), false, 2).trimmed();
        if (cStat == QLatin1String("100")) {
            // The note's authorisation and its bookkeeping share one transaction, confirmed after
            // both. The warning text is held until after Confirma, so the transaction does not
            // stay open while a message is on the screen.
            TransacaoSql t;
            SQL_Executa(QStringLiteral("UPDATE fc_nf SET nfe_sit = 'A', nfe_protID = :p, codUser = :u WHERE codigo = :c"),
                        {{QStringLiteral("p"), a.Protocolo}, {QStringLiteral("u"), SessaoAtual().codUsuario},
                         {QStringLiteral("c"), codigoNota}},
                        true, 60);
            const QString semLivro = EscrituraNFeAutorizada(codigoNota);
            t.Confirma();
            if (!semLivro.isEmpty()) MsgAlerta(semLivro);
        } else if (mostraErros) {
            MsgAlerta(S("Falha na emissão da NF-e.\n") + cStat + S(" - ") + LeTagArquivo(proOk, QStringLiteral("xMotivo"), false, 2));
        }
    }
    // Reached with no answer, with an error file and also after a rejection. The query goes by
    // key, and its result replaces cStat: a positive situation becomes its text, anything else
    // empties it.
    if (cStat != QLatin1String("100")) {
        const int situacao = ConsultaSituacaoNFe(chave, false);
        cStat = situacao > 0 ? QString::number(situacao) : QString();
    }
    // Holds for a 100 from either source, so a note found authorised by the query also gets its
    // preview and custody copy.
    if (cStat == QLatin1String("100")) {
        if (a.ExibirDanfeAposEnvio) {
            // the note is authorised whatever becomes of its preview
            try {
                ImprimirDanfeNFe(chave, true, false, false);
            } catch (const EAbort &) {
            }
        }
        if (tConfig::NotaSeguraNFe()) {
            MsgStatus(S("Enviando XMl para o ambiente Nota Segura"));
            const QString xml = ArquivoAutorizadoNFe(chave, QDate::currentDate());
            // The hook may be empty, and calling an empty std::function throws; the test turns
            // that into a message, and the sending still counts as done.
            if (EnviaXmlNotaSeguraNFe()) MsgStatus(EnviaXmlNotaSeguraNFe()(xml));
            else MsgAlerta(S("Função indisponível neste momento."));
        }
    }
    return true;
}

void RegistraEnvioNFe()
{
    // The hook returns nothing, so the result of EnviarNFe is dropped here; the register learns
    // the outcome from what was stored on the note.
    GanchosNf().EnviarNFe = [](int codigo, const QString &arquivo, bool mostraErros) { EnviarNFe(codigo, arquivo, mostraErros); };
}
