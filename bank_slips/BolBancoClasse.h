// The bank class protocol: one stateless class per bank code, registered
// under "TBolBanco" + code, offering some of the operations below. The
// title, the bank and the remittance object find the class and call it;
// a missing class or operation is answered with the caller's own message.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class TBolTitulo;
class TBolRemessa;

enum class TBolOperacao {
    GetNomeBanco,
    GetImagem,
    CalcularDigitoNossoNumero,
    GetCampoLivreCodigoBarra,
    FormatarBoleto,
    GerarRemessa,
    LerRetorno,
};

class TBolBancoClasse
{
public:
    virtual ~TBolBancoClasse() = default;

    bool Oferece(TBolOperacao op) const { return m_operacoes.contains(op); }

    // Each is called only when the class offers it.
    virtual QString GetNomeBanco() const;
    virtual quint8 GetImagem() const;
    virtual QString CalcularDigitoNossoNumero(const TBolTitulo &titulo) const;
    virtual QString GetCampoLivreCodigoBarra(const TBolTitulo &titulo) const;
    // The four slip texts arrive as the title made them and may be rewritten.
    virtual void FormatarBoleto(const TBolTitulo &titulo, QString &agenciaCodigo, QString &nossoNumero,
                                QString &carteira, QString &especie) const;
    // Fills `linhas` with the file's records; true when the file is to be saved.
    virtual bool GerarRemessa(TBolRemessa &remessa, QStringList &linhas) const;
    // All lines of the return file, header and trailer included.
    virtual bool LerRetorno(TBolRemessa &remessa, const QStringList &linhas) const;

protected:
    explicit TBolBancoClasse(QSet<TBolOperacao> operacoes) : m_operacoes(std::move(operacoes)) {}

    // All seven: a bank with slips, remittances and returns.
    static QSet<TBolOperacao> TodasAsOperacoes()
    {
        return {TBolOperacao::GetNomeBanco, TBolOperacao::GetImagem, TBolOperacao::CalcularDigitoNossoNumero,
                TBolOperacao::GetCampoLivreCodigoBarra, TBolOperacao::FormatarBoleto, TBolOperacao::GerarRemessa,
                TBolOperacao::LerRetorno};
    }

private:
    QSet<TBolOperacao> m_operacoes;
};

// A bank that offers all seven operations; its name and the number of its
// logo are fixed when it is made.
class TBolBancoCompleto : public TBolBancoClasse
{
public:
    QString GetNomeBanco() const override { return m_nome; }
    quint8 GetImagem() const override { return m_imagem; }

protected:
    TBolBancoCompleto(QString nome, quint8 imagem)
        : TBolBancoClasse(TodasAsOperacoes()), m_nome(std::move(nome)), m_imagem(imagem)
    {
    }

private:
    QString m_nome;
    quint8 m_imagem;
};

using TBolFabricaBanco = std::unique_ptr<TBolBancoClasse> (*)();

// The table from class name to bank class.
class TBolRegistroBancos
{
public:
    static void Registrar(const QString &nomeClasse, TBolFabricaBanco fabrica);
    // Null when no class has that name.
    static std::unique_ptr<TBolBancoClasse> Criar(const QString &nomeClasse);
    static QStringList Registrados();
};

// A bank module registers its class at program start with one static object:
//   static const TBolRegistroBanco<TBolBanco001> registro(QStringLiteral("TBolBanco001"));
template <class T>
struct TBolRegistroBanco {
    explicit TBolRegistroBanco(const QString &nomeClasse)
    {
        TBolRegistroBancos::Registrar(nomeClasse, []() -> std::unique_ptr<TBolBancoClasse> { return std::make_unique<T>(); });
    }
};

// The code as the lookup uses it: three characters, zero-filled on the left.
QString CodigoBancoBusca(const QString &codigo);
// The class of a bank code brought to three characters; null when none.
std::unique_ptr<TBolBancoClasse> LocalizarBolBanco(const QString &codigo);
// The class of a title's account bank; a missing class fails with `mensagem`
// (its %1 is the code).
std::unique_ptr<TBolBancoClasse> BolBancoDoTitulo(const TBolTitulo &titulo, const QString &mensagemSemClasse);
// Fails with `mensagem` (its %1 the code) when the class lacks the operation.
void ExigirOperacao(const TBolBancoClasse &classe, TBolOperacao op, const QString &codigo, const QString &mensagem);

// The messages of the protocol.
namespace BolMensagens {
inline const char *const BoletosIndisponiveis = "Os boletos para o banco %1 não estão disponíveis";
inline const char *const RemessaRetornoIndisponivel = "Processamento de arquivos remessa / retorno para o banco %1 não está disponível";
} // namespace BolMensagens
