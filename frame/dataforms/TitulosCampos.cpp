/*
 * Finds readable column titles for datasets, taking them first from the labels of the screen that
 * edits the model and then from a shared table. Screens are registered as factories; the first
 * request for a model's labels builds its screen, collects the captions beside its "edt" controls
 * and keeps them for later calls. The registry is one shared object without locking, and since it
 * builds widgets, RotulosDoCadastro belongs on the GUI thread.
 */
#include "frame/dataforms/TitulosCampos.h"

#include "frame/forms/NomesAcessiveis.h"

#include <QWidget>

#include <exception>

QString TituloDoCampo(const QString &campo)
{
    static const QHash<QString, QString> titulos = {
        {QStringLiteral("CODIGO"), QStringLiteral("Código")},
        {QStringLiteral("NOME"), QStringLiteral("Nome")},
        {QStringLiteral("FANTASIA"), QStringLiteral("Nome Fantasia")},
        {QStringLiteral("CPFCGC"), QStringLiteral("CPF/CNPJ")},
        {QStringLiteral("CNPJ"), QStringLiteral("CNPJ")},
        {QStringLiteral("INSCEST"), QStringLiteral("Inscrição Estadual")},
        {QStringLiteral("RGINSC"), QStringLiteral("RG/Inscrição")},
        {QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
        {QStringLiteral("NUMERO"), QStringLiteral("Número")},
        {QStringLiteral("COMPLEM"), QStringLiteral("Complemento")},
        {QStringLiteral("BAIRRO"), QStringLiteral("Bairro")},
        {QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
        {QStringLiteral("UF"), QStringLiteral("UF")},
        {QStringLiteral("CEP"), QStringLiteral("CEP")},
        {QStringLiteral("FONE1"), QStringLiteral("Telefone")},
        {QStringLiteral("FONE2"), QStringLiteral("Telefone 2")},
        {QStringLiteral("FAX"), QStringLiteral("Fax")},
        {QStringLiteral("EMAIL"), QStringLiteral("E-mail")},
        {QStringLiteral("CONTATO"), QStringLiteral("Contato")},
        {QStringLiteral("POSICAO"), QStringLiteral("Posição")},
        {QStringLiteral("SITUACAO"), QStringLiteral("Situação")},
        {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
        {QStringLiteral("TPCAD"), QStringLiteral("Relação")},
        {QStringLiteral("LIMITE"), QStringLiteral("Limite")},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
        {QStringLiteral("OBS"), QStringLiteral("Observação")},
        {QStringLiteral("DATA"), QStringLiteral("Data")},
        {QStringLiteral("EMISSAO"), QStringLiteral("Emissão")},
        {QStringLiteral("VENCTO"), QStringLiteral("Vencimento")},
        {QStringLiteral("DTCAD"), QStringLiteral("Cadastro")},
        {QStringLiteral("DTSTATUS"), QStringLiteral("Data Status")},
        {QStringLiteral("VALOR"), QStringLiteral("Valor")},
        {QStringLiteral("VENDA"), QStringLiteral("Preço Venda")},
        {QStringLiteral("CUSTO"), QStringLiteral("Custo")},
        {QStringLiteral("UN"), QStringLiteral("Unidade")},
        {QStringLiteral("REFCIA"), QStringLiteral("Referência")},
        {QStringLiteral("GRUPO"), QStringLiteral("Grupo")},
        {QStringLiteral("SUBGRUPO"), QStringLiteral("Subgrupo")},
        {QStringLiteral("CODFIL"), QStringLiteral("Filial")},
        {QStringLiteral("USERATU"), QStringLiteral("Usuário")},
        {QStringLiteral("CODUSER"), QStringLiteral("Usuário")},
        {QStringLiteral("RESP"), QStringLiteral("Cliente")},
        {QStringLiteral("DOCTO"), QStringLiteral("Documento")},
        {QStringLiteral("PARCELA"), QStringLiteral("Parcela")},
        {QStringLiteral("SIGLA"), QStringLiteral("Sigla")},
        {QStringLiteral("INATIVO"), QStringLiteral("Inativo")},
    };
    const QString chave = campo.trimmed().toUpper();
    if (const auto it = titulos.constFind(chave); it != titulos.constEnd())
        return *it;
    // A name outside the table is only recased: " DTNASC " gives "Dtnasc", and a blank name gives
    // an empty title.
    const QString baixo = campo.trimmed().toLower();
    return baixo.isEmpty() ? baixo : baixo.left(1).toUpper() + baixo.mid(1);
}

void TitulaCampos(TDataSet &ds, const QHash<QString, QString> &rotulos)
{
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField &f = ds.Fields(i);
        // A label set earlier wins, so running this again on the same fields changes nothing.
        if (!f.Propriedades().displayLabel.isEmpty())
            continue;
        // The keys of rotulos must be in upper case to be found; a missing or empty caption falls
        // back to the shared title.
        const QString proprio = rotulos.value(f.FieldName().trimmed().toUpper());
        f.SetDisplayLabel(proprio.isEmpty() ? TituloDoCampo(f.FieldName()) : proprio);
    }
}

QHash<QString, QString> RotulosDosCampos(QWidget *cadastro)
{
    QHash<QString, QString> r;
    if (!cadastro)
        return r;
    for (QWidget *w : cadastro->findChildren<QWidget *>()) {
        const QString nome = w->objectName();
        // At least one character must follow the prefix, which is matched case-sensitively:
        // "edtNome" yields "NOME", while "edt" alone is skipped.
        if (nome.size() < 4 || !nome.startsWith(QLatin1String("edt")))
            continue;
        const QString campo = nome.mid(3).toUpper();
        // When several controls share a field name, the first one with a caption wins; one without
        // a caption leaves the place open for the next.
        if (r.contains(campo))
            continue;
        if (const QString rotulo = RotuloDoControle(w); !rotulo.isEmpty())
            r.insert(campo, rotulo);
    }
    return r;
}

namespace {

struct Cadastros
{
    QHash<QString, FabricaCadastro> fabricas;
    QHash<QString, QHash<QString, QString>> rotulos;   // built once per model
};

// The object is created on first use, so registrations made during static initialisation, whatever
// their order, find it ready.
Cadastros &cadastros()
{
    static Cadastros c;
    return c;
}

} // namespace

void RegistraCadastroDoModelo(const QString &modelo, FabricaCadastro fabrica)
{
    const QString chave = modelo.trimmed().toLower();
    cadastros().fabricas.insert(chave, std::move(fabrica));
    // Labels collected from a previously registered factory would otherwise keep being served for
    // this model.
    cadastros().rotulos.remove(chave);
}

QHash<QString, QString> RotulosDoCadastro(const QString &modelo)
{
    Cadastros &c = cadastros();
    const QString chave = modelo.trimmed().toLower();
    if (const auto it = c.rotulos.constFind(chave); it != c.rotulos.constEnd())
        return *it;
    const auto fabrica = c.fabricas.constFind(chave);
    // This empty answer is not stored, so a model registered later still gets its labels.
    if (fabrica == c.fabricas.constEnd() || !*fabrica)
        return {};
    QHash<QString, QString> rotulos;
    try {
        // The screen lives only to the end of this block; the captions are string values and
        // outlive it. A factory that returns null simply yields no labels.
        const std::unique_ptr<QWidget> tela = (*fabrica)();
        rotulos = RotulosDosCampos(tela.get());
    } catch (const std::exception &) {
        // a register that cannot be built leaves the shared titles
    }
    // An empty result is stored as well: a screen that failed to build is not tried again until
    // its model is registered anew.
    return c.rotulos.insert(chave, rotulos).value();
}
