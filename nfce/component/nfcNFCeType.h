// Enumerations, event types and settings classes shared by the NFC-e
// component.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace nfc {

enum TFormatoDanfce { fdNormal, fdMensagemEletronica };
// One value per rule set of the rejection rules; a rule built without a version gets vm50.
enum TVersaoManual { vm50, vm50a, vm50b, vm60 };
enum TCertificadoKind { ckMemory, ckLocalMachine, ckFile, ckActiveDiretory, ckSmartCard };
enum TAmbienteKind { akProducao, akHomologacao };
// The rejection rules choose their set by this value, and their controller starts at pl_009.
enum TVersaoEsquema {
    pl_006n, pl_006p, pl_006q, pl_006r, pl_007a, pl_008a, pl_008b, pl_008c,
    pl_008d, pl_008e, pl_008f, pl_008g, pl_008h, pl_008i, pl_008i1, pl_009
};

using TOnXmlDestinatarioEvent = std::function<void(const QString &aFileName)>;
using TOnXmlCanDestinatarioEvent = std::function<void(const QString &aFileName)>;
using TOnCheckCertificateEventNFCe = std::function<void(QString &CertificateName)>;
using TOnLogEventNFCe = std::function<void(const QString &aNome, const QString &aID, const QString &aFileName)>;

// E-mail settings copied into the sender before a DANFCE goes by mail.
class TnfcEmailSettings
{
public:
    TnfcEmailSettings() = default;
    virtual ~TnfcEmailSettings() = default;

    // The getters return copies, so changing a result leaves the settings as they were. They are
    // virtual, so a derived class can supply values from elsewhere; read through them rather than
    // assume the private fields hold what is used.
    virtual QString GetAssunto() const { return FAssunto; }
    virtual bool GetAutenticacao() const { return FAutenticacao; }
    virtual QString GetCC() const { return FCC; }
    virtual QString GetCCo() const { return FCCo; }
    virtual QString GetEmailDestinatario() const { return FEmailDestinatario; }
    virtual QString GetEmailRemetente() const { return FEmailRemetente; }
    virtual QString GetMensagem() const { return FMensagem; }
    virtual int GetPorta() const { return FPorta; }
    virtual QString GetSenha() const { return FSenha; }
    virtual QString GetServidorSmtp() const { return FServidorSmtp; }
    virtual QString GetUsuario() const { return FUsuario; }
    virtual int GetTimeOut() const { return FTimeOut; }

    virtual void SetAssunto(const QString &v) { FAssunto = v; }
    virtual void SetAutenticacao(bool v) { FAutenticacao = v; }
    virtual void SetCC(const QString &v) { FCC = v; }
    virtual void SetCCo(const QString &v) { FCCo = v; }
    virtual void SetEmailDestinatario(const QString &v) { FEmailDestinatario = v; }
    virtual void SetEmailRemetente(const QString &v) { FEmailRemetente = v; }
    virtual void SetMensagem(const QString &v) { FMensagem = v; }
    // Stored without a range check, as are the other values here; a caller that needs limits must
    // apply them before the call.
    virtual void SetPorta(int v) { FPorta = v; }
    virtual void SetSenha(const QString &v) { FSenha = v; }
    virtual void SetServidorSmtp(const QString &v) { FServidorSmtp = v; }
    virtual void SetUsuario(const QString &v) { FUsuario = v; }
    virtual void SetTimeOut(int v) { FTimeOut = v; }

    // Unlike the private settings, these two flags are plain members: a derived class cannot
    // intercept their reading or writing.
    bool AnexarDanfcePDF = true;
    bool ConteudoHtml = false;

private:
    QString FEmailDestinatario;
    QString FEmailRemetente;
    QString FServidorSmtp;
    QString FUsuario;
    QString FSenha;
    QString FAssunto;
    QString FMensagem;
    // Zero means no port has been set yet, since nothing here fills in a default.
    int FPorta = 0;
    bool FAutenticacao = false;
    QString FCCo;
    QString FCC;
    int FTimeOut = 0;
};

class TDanfceSettings
{
public:
    TDanfceSettings();

    // Must stay declared before ModeloDanfceMensagemEletronica: members are initialized in
    // declaration order, and the constructor copies this path into the second one. It is a copy
    // made once, so a later change here leaves the e-mail template at the old path.
    QString ModeloDanfce;
    QString ModeloDanfceMensagemEletronica;
    QString LogotipoEmitente;
    QString FraseContingencia;
    QString FraseHomologacao = QStringLiteral("SEM VALOR FISCAL");
    int QtdeCopias = 1;
    QString LineDelimiter = QStringLiteral("|");
    int InfCplMaxRow = 7;
    TFormatoDanfce FormatoDanfce = fdNormal;
    bool ExibirDetalhamento = false;
    QString TokenNFCe;     // the taxpayer's CSC
    QString IdTokenNFCe;   // its identifier
    QString ParamsAvancados;

    int InfCplMaxCol() const { return FInfCplMaxCol; }
    // Below 50: EnfcNFCeConfigException, the value unchanged.
    void SetInfCplMaxCol(int valor);

private:
    // The initial value does not pass through the setter, so a new default must itself respect the
    // minimum of 50.
    int FInfCplMaxCol = 68;
};

// The name of the signing certificate; replacing the whole text fires the
// change handler with the new text, adding a line does not.
class TnfcCertStringNFCe : public QStringList
{
public:
    using THandler = std::function<void(const QString &)>;

    // QStringList has no virtual destructor, so an object of a derived class must be deleted
    // through this type, not through a QStringList pointer.
    virtual ~TnfcCertStringNFCe() = default;
    virtual void SetOnChangeCertString(THandler h) { FOnChange = std::move(h); }
    virtual THandler GetOnChangeCertString() const { return FOnChange; }
    // The single point where SetText notifies, so an override sees each replacement. The test is
    // needed because calling an empty std::function throws.
    virtual void DoChangeCertString(const QString &texto)
    {
        if (FOnChange)
            FOnChange(texto);
    }
    // Ends each line with a line feed, the last one included: A and B give "A\nB\n", and an empty
    // list gives "". The result can therefore differ from the text given to SetText, which the
    // handler receives unaltered.
    QString Text() const;
    virtual void SetText(const QString &texto);

private:
    THandler FOnChange;
};

// Settings of the exchange with the Ceará Integrador through two folders.
class TnfcIntegrador
{
public:
    // The folder setters read this flag when they are called, and changing it checks nothing. Set
    // it before the folders if they are to be checked.
    bool Ativar = false;
    int TimeOut = 0;
    int NumeroSessao = 0;

    const QString &DiretorioEntrada() const { return FDiretorioEntrada; }
    const QString &DiretorioSaida() const { return FDiretorioSaida; }
    // With Ativar on, the folder must exist and differ from the other one.
    void SetDiretorioEntrada(const QString &v);
    // With Ativar on, exchanging the two folders directly fails: with entry A and exit B, setting
    // the exit to A is refused while the entry is still A. Move one of them to a third existing
    // folder first.
    void SetDiretorioSaida(const QString &v);

private:
    QString FDiretorioEntrada;
    QString FDiretorioSaida;
};

} // namespace nfc
