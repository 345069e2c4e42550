// The NFC-e component's exceptions. Building one of the NFC-e branch appends
// a line to the component's error log ("[date] thread - class : message"),
// so a failure leaves a trace even when a caller swallows it.
#pragma once

#include <QString>
#include <QStringList>

#include <exception>

namespace nfc {

// The component's message format: %s a text, %d an integer, %2.2d an integer
// of at least two digits; "%%" a percent sign. Arguments are taken in order.
QString FormatarMensagem(const QString &formato, const QStringList &argumentos);

// Root of the component's exceptions. The class name and log file arrive as constructor arguments
// because a virtual call made while the base is being built would not reach the derived class.
// Copying an object copies its text and writes no second log line.
class EnfcException : public std::exception
{
public:
    // Derived classes redeclare this constant to choose their file, or inherit the nearest one.
    // Empty here, so a plain EnfcException writes no log line.
    static constexpr const char *kArquivoLog = "";

    // Delegates to the protected constructor, the one place where the members are set and the log
    // is written.
    explicit EnfcException(const QString &mensagem, const QString &pastaLog = {})
        : EnfcException(mensagem, pastaLog, "EnfcException", kArquivoLog)
    {
    }
    ~EnfcException() override = default;

    const QString &Message() const { return mensagem_; }
    // Returns the bytes kept in utf8_, so nothing is converted in a noexcept function and the
    // pointer stays valid as long as the exception exists.
    const char *what() const noexcept override { return utf8_.constData(); }
    // The log file this class writes to (no folder); empty: none.
    virtual QString NomeArquivoLog() const { return QString::fromLatin1(arquivoLog_); }
    QString ClassName() const { return QString::fromLatin1(classe_); }

protected:
    // Sets the message and appends the log line when `arquivoLog` is not
    // empty. `pastaLog` empty: the program's folder. A log that cannot be
    // written is ignored: the exception being built always survives.
    EnfcException(const QString &mensagem, const QString &pastaLog, const char *classe, const char *arquivoLog);

private:
    QString mensagem_;
    // UTF-8 copy of mensagem_, made once at construction for what().
    QByteArray utf8_;
    // Not owned and not copied: both pointers must refer to text that outlives the exception, such
    // as the string literals passed here.
    const char *classe_;
    const char *arquivoLog_;
};

// The log folder used when a caller gives none: the running program's.
QString PastaLogPadrao();

// Declares an exception class with two constructors: the public one starts the chain with the name
// taken from #Nome, the protected one lets a further derived class pass its own name through.
// Nome::kArquivoLog is looked up through Base, so the class logs to the file of its nearest
// ancestor that declares one. Base must have the four-argument constructor. CreateFmt formats
// first and constructs afterwards, so the log receives the finished message.
#define NFC_EXCECAO(Nome, Base)                                                                        \
    class Nome : public Base                                                                          \
    {                                                                                                 \
    public:                                                                                           \
        explicit Nome(const QString &mensagem, const QString &pastaLog = {})                          \
            : Base(mensagem, pastaLog, #Nome, Nome::kArquivoLog)                                      \
        {                                                                                             \
        }                                                                                             \
        static Nome CreateFmt(const QString &formato, const QStringList &argumentos,                  \
                              const QString &pastaLog = {})                                           \
        {                                                                                             \
            return Nome(FormatarMensagem(formato, argumentos), pastaLog);                             \
        }                                                                                             \
                                                                                                      \
    protected:                                                                                        \
        Nome(const QString &mensagem, const QString &pastaLog, const char *classe, const char *arquivo) \
            : Base(mensagem, pastaLog, classe, arquivo)                                               \
        {                                                                                             \
        }                                                                                             \
    };

// Inherits the empty kArquivoLog of EnfcException, so it leaves no log line.
NFC_EXCECAO(EnfcDataSetException, EnfcException)

class EnfcNFCeException : public EnfcException
{
public:
    // Redeclaring the constant turns logging on for this branch; classes made with NFC_EXCECAO
    // directly from it, such as EnfcNFCeRuleException, write here.
    static constexpr const char *kArquivoLog = "nfce_exception.log";
    explicit EnfcNFCeException(const QString &mensagem, const QString &pastaLog = {})
        : EnfcException(mensagem, pastaLog, "EnfcNFCeException", kArquivoLog)
    {
    }

protected:
    // Passes the most derived name and file upward unchanged, so one object produces one log line,
    // under its own class name.
    EnfcNFCeException(const QString &mensagem, const QString &pastaLog, const char *classe, const char *arquivo)
        : EnfcException(mensagem, pastaLog, classe, arquivo)
    {
    }
};

class EnfcNFCeDataSetsException : public EnfcNFCeException
{
public:
    // Hides the file of EnfcNFCeException, so data set errors go to a log of their own although
    // they can still be caught as EnfcNFCeException.
    static constexpr const char *kArquivoLog = "nfceDataSets_exception.log";
    explicit EnfcNFCeDataSetsException(const QString &mensagem, const QString &pastaLog = {})
        : EnfcNFCeException(mensagem, pastaLog, "EnfcNFCeDataSetsException", kArquivoLog)
    {
    }

protected:
    EnfcNFCeDataSetsException(const QString &mensagem, const QString &pastaLog, const char *classe,
                              const char *arquivo)
        : EnfcNFCeException(mensagem, pastaLog, classe, arquivo)
    {
    }
};

// These take nfceDataSets_exception.log from their base, the group after them nfce_exception.log.
NFC_EXCECAO(EnfcNFCeVersaoEsquemaInvalidaException, EnfcNFCeDataSetsException)
NFC_EXCECAO(EnfcNFCeDataSetConfigException, EnfcNFCeDataSetsException)
NFC_EXCECAO(EnfcDataSetLoadTemplateException, EnfcNFCeDataSetsException)
NFC_EXCECAO(EnfcDataSetFileNotFoundException, EnfcNFCeDataSetsException)
NFC_EXCECAO(EnfcDataSetFieldNotFoundException, EnfcNFCeDataSetsException)

NFC_EXCECAO(EnfcNFCeCheckParamsException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeMaxSizeException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeVersaoManualException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeQuantidadeNotasEnviarSincronoException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeFormatoDanfceInvalidoException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeRegraDeNegocioException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeConvertDateException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeRuleException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeAddressException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeCheckTXT, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeSignatureException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeLogNotFoundException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeXmlDestinatarioException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeReportException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeDirNotFoundException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeConsultaException, EnfcNFCeException)
NFC_EXCECAO(EnfcTemplateNotFoundException, EnfcNFCeException)
NFC_EXCECAO(EnfcCertStoreException, EnfcNFCeException)
NFC_EXCECAO(EnfcFileNotFoundException, EnfcNFCeException)
NFC_EXCECAO(EnfcSchemaValidationException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeConfigException, EnfcNFCeException)
NFC_EXCECAO(EnfcSignatureException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeValidarArquivoXmlDestinatarioException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeGetLinkQRCodeException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeCarregarLoteNotasImpressaoException, EnfcNFCeException)
NFC_EXCECAO(EnfcNFCeIntegradorException, EnfcNFCeException)

} // namespace nfc
