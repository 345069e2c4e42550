/*
 * Keeps one table from class name to factory function and answers bank code lookups from it. A
 * code is brought to three characters, prefixed with "TBolBanco" and looked up; a hit makes a new
 * object that belongs to the caller. The operations of the base class end in a logic_error, so a
 * bank class must override what it declares as offered.
 */
#include "bank_slips/BolBancoClasse.h"

#include <QHash>
#include <stdexcept>

#include "bank_slips/BolErro.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"

namespace {

QHash<QString, TBolFabricaBanco> &tabela()
{
    // Built on first use, so static objects in the bank modules can register whatever the order in
    // which source files are initialised.
    static QHash<QString, TBolFabricaBanco> t;
    return t;
}

[[noreturn]] void naoOferecida()
{
    // Callers check Oferece first; reaching this is a fault of the caller.
    throw std::logic_error("bank class operation called without being offered");
}

} // namespace

QString TBolBancoClasse::GetNomeBanco() const { naoOferecida(); }
quint8 TBolBancoClasse::GetImagem() const { naoOferecida(); }
QString TBolBancoClasse::CalcularDigitoNossoNumero(const TBolTitulo &) const { naoOferecida(); }
QString TBolBancoClasse::GetCampoLivreCodigoBarra(const TBolTitulo &) const { naoOferecida(); }
void TBolBancoClasse::FormatarBoleto(const TBolTitulo &, QString &, QString &, QString &, QString &) const { naoOferecida(); }
bool TBolBancoClasse::GerarRemessa(TBolRemessa &, QStringList &) const { naoOferecida(); }
bool TBolBancoClasse::LerRetorno(TBolRemessa &, const QStringList &) const { naoOferecida(); }

void TBolRegistroBancos::Registrar(const QString &nomeClasse, TBolFabricaBanco fabrica)
{
    // A name registered twice keeps the later factory.
    tabela().insert(nomeClasse, fabrica);
}

std::unique_ptr<TBolBancoClasse> TBolRegistroBancos::Criar(const QString &nomeClasse)
{
    const auto it = tabela().constFind(nomeClasse);
    return it == tabela().constEnd() ? nullptr : (*it)();
}

QStringList TBolRegistroBancos::Registrados()
{
    QStringList r = tabela().keys();
    // QHash gives its keys in no fixed order; sorting makes the list repeatable.
    r.sort();
    return r;
}

QString CodigoBancoBusca(const QString &codigo)
{
    return FormatarTamanhoFixo(codigo, 3, false, u'0');
}

std::unique_ptr<TBolBancoClasse> LocalizarBolBanco(const QString &codigo)
{
    // Code "1" becomes "001" and finds the class registered as "TBolBanco001".
    return TBolRegistroBancos::Criar(QStringLiteral("TBolBanco") + CodigoBancoBusca(codigo));
}

std::unique_ptr<TBolBancoClasse> BolBancoDoTitulo(const TBolTitulo &titulo, const QString &mensagemSemClasse)
{
    const QString codigo = CodigoBancoBusca(titulo.Cedente.ContaBancaria.Banco.Codigo());
    auto classe = LocalizarBolBanco(codigo);
    if (!classe)
        throw EBolErro(mensagemSemClasse.arg(codigo));
    return classe;
}

void ExigirOperacao(const TBolBancoClasse &classe, TBolOperacao op, const QString &codigo, const QString &mensagem)
{
    if (!classe.Oferece(op))
        throw EBolErro(mensagem.arg(codigo));
}
