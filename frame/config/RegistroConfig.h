// The registry of settings: every key of config.ini that a screen or routine
// reads is registered once (key, page of the settings form, caption, kind,
// default). LeConfig and tConfig take the default and the secret flag from
// here; the settings form and `orvan --settings` show its pages.
//
// The frame's own keys (the tConfig getters, the database, the firm data, the
// FTP server) are known from the start; each library adds those of its
// screens through its RegistraConfiguracoes… function, called once at
// start-up before anything reads them.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

enum class TipoConfig
{
    Chave,     // a switch: "TRUE" or "FALSE"
    Texto,
    Numero,    // a whole number within its range (a count, a code, days, seconds)
    Decimal,   // a number with an optional decimal comma or point, within its range (a rate, an amount)
    Pasta,     // a folder that must exist and be writable
    Arquivo,   // a file path
    Escolha,   // one of `opcoes`
};

struct ItemConfig
{
    QString chave;
    QString pagina;
    QString legenda;
    TipoConfig tipo = TipoConfig::Texto;
    QString padrao;                  // the value read while the key is absent
    bool segredo = false;            // kept in segredos.ini, shown masked
    QString secao = QStringLiteral("CONFIG");
    QStringList opcoes;              // Escolha: "valor" or "valor=legenda"
    QString dica;
    // A button beside the field ("Padrão") and the value it fills in.
    QString botao;
    QString dicaBotao;
    std::function<QString()> valorBotao;
    // A check of its own beyond the kind's (e.g. the database address):
    // the Portuguese reason a value is refused, empty when it is good.
    std::function<QString(const QString &)> valida;
    // Numero and Decimal: the smallest and the largest value, both taken;
    // every number setting has its range (maximo above minimo).
    double minimo = 0;
    double maximo = 0;
    // Kept upper-cased, and checked so: a state's code typed "sp" is SP.
    bool maiusculas = false;
};

// One line of a library's table of settings.
struct DefConfig
{
    const char *chave;
    const char *legenda;
    TipoConfig tipo;
    const char *padrao;
    // Numero and Decimal: the range of the value (ItemConfig::minimo, maximo).
    double minimo = 0;
    double maximo = 0;
};

class RegistroConfig
{
public:
    static RegistroConfig &instancia();

    // Adds an item; a key registered before (case ignored) keeps its first
    // definition, so a key that several libraries read is shown once.
    void registra(const ItemConfig &item);
    // Replaces the item of the same key (a library that adds a button or a
    // check to a key the frame knows).
    void substitui(const ItemConfig &item);
    const ItemConfig *busca(const QString &chave) const;
    // Every item in registration order; the pages in order of first use.
    const QList<ItemConfig> &itens() const { return itens_; }
    QStringList paginas() const;
    QList<const ItemConfig *> daPagina(const QString &pagina) const;
    // Changes with every registration (caches of defaults compare it).
    quint64 geracao() const { return geracao_; }

private:
    RegistroConfig();
    QList<ItemConfig> itens_;
    QHash<QString, qsizetype> indice_;   // key trimmed and upper-cased -> position
    quint64 geracao_ = 1;
};

void RegistraConfig(const ItemConfig &item);
// A table of settings of one page.
void RegistraConfigs(const QString &pagina, std::initializer_list<DefConfig> tabela);
// The registered item of `chave`, or null.
const ItemConfig *ItemDaConfig(const QString &chave);
// A secret registered as such (kept in segredos.ini).
bool ConfigSecreta(const QString &chave);
// The names of the registered secrets, in registration order.
QStringList NomesDosSegredos();
// The state codes a firm may be in ("AC" ... "TO").
const QStringList &SiglasDosEstados();

// Why `valor` cannot be the value of the item, in Portuguese; empty when it
// can. An empty value is always accepted: the setting goes back to its
// default. A number outside its range is refused naming the range.
QString ValidaConfig(const ItemConfig &item, const QString &valor);
// The value as the person sees it: a secret masked ("********" when set).
QString ValorMostrado(const ItemConfig &item, const QString &valor);

// What LeConfig and tConfig read for an absent key: its default, but empty
// for a switch that is off by default (an absent switch has always read as
// empty, and callers test for "TRUE").
QString PadraoLido(const ItemConfig &item);
// The value of a registered setting as it stands: what config.ini (or, for a
// secret, the secrets store) holds, else its default ("FALSE" for a switch
// off by default): what the settings form and --settings show.
QString ValorAtualConfig(const ItemConfig &item);
// Checks every value against its item (a key not registered is refused) and
// writes them all in one go (GravaConfiguracoes); the log gets the keys
// changed and `origem`, never a value. The reason of the first refusal, in
// Portuguese, or empty when all were written.
QString AplicaConfiguracoes(const QList<QPair<QString, QString>> &valores, const QString &origem);
