/*
 * Turns the XML of one or more notes into in-memory tables for the DANFCE and writes those tables
 * out as JSON. CarregarDados drives the load: it splits the advanced parameters, prepares and if
 * asked validates the XML, then for each note keeps its text in nota_, adds a row to "Dados" and
 * runs the Preencher steps, which write to that last row or add detail rows. The zero-padded nNF
 * ties detail rows to their note, so it has to be set before details are added. The version
 * classes at the end override single steps and mostly correct what the inherited step wrote.
 * Errors leave as exceptions through Falha, possibly with the tables half filled.
 */
#include "nfce/component/nfcNFCeDanfceDados.h"

#include "nfce/component/gov/nfcGov.h"
#include "nfce/component/gov/nfcGovXml.h"
#include "nfce/component/nfcNFCeException.h"
#include "nfce/component/nfcNFCeUtils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

namespace nfc {

namespace {

// Prefix and namespace in the form handed to XPathLista, so that the nfe: prefix in the queries
// below resolves. Queries by local-name() do without it.
const QString kNsNFe = QStringLiteral("nfe=http://www.portalfiscal.inf.br/nfe");
const QString kQuebra = QStringLiteral("\r\n");

// Gives every column a limit of 255 characters, which Definir enforces by cutting. Columns that
// need more room have to be widened after this call, as CamposDados and the constructor do.
std::vector<TnfcDanfceCampo> Campos(std::initializer_list<const char *> nomes)
{
    std::vector<TnfcDanfceCampo> c;
    for (const char *n : nomes)
        c.push_back({QString::fromLatin1(n), 255});
    return c;
}

std::vector<TnfcDanfceCampo> CamposDados()
{
    auto campos = Campos({"CodBarra", "CodBarraDadosNFe", "NatOper", "Serie", "DtEmissao", "DtEmissaoFormatoOriginal",
                           "DtSaida", "nNF", "nTpNF", "tpEmis", "EmitNome", "EmitCNPJ", "EmitIE", "EmitIEST",
                           "EmitLogradouro", "EmitEnd", "EmitNumero", "EmitBairro", "EmitMun", "EmitUF", "EmitCep",
                           "EmitIM", "EmitFone", "EmitPais", "EmitFantasia", "LogotipoEmitente", "DestNome",
                           "DestCNPJ", "DestIE", "DestLogradouro", "DestEnd", "DestNumero", "DestBairro", "DestMun",
                           "DestUF", "DestCep", "DestFoneFax", "DestPaisCod", "DestPais", "DestEmail",
                           "BaseCalcIcms", "ValorIcms", "BaseCalcIcmsSubs", "ValorIcmsSubs", "ValorTotProd",
                           "ValorFrete", "ValorSeguro", "Desconto", "OutrasDesp", "ValorIPI", "ValorTotNota",
                           "BaseCalcISSQN", "ValorTotServ", "ValorTotISSQN", "ValorTotCOFINS", "ValorTotPIS",
                           "ValorTotTrib", "ValorTotOutro", "ValorAcrescimo", "ValorTotOutroServico",
                           "TraModFrete", "TraCNPJ", "TraNome", "TraIE", "TraEnd", "TraMun", "TraUF", "TraDescMod",
                           "VeiCodigoANTT", "VeiPlaca", "VeiUF", "VolQuantidade", "VolEspecie", "VolMarca",
                           "VolNumeracao", "VolPesoBruto", "VolPesoLiquido", "ContinuaObsContribuinte",
                           "ObsContribuinte", "nProt", "nProtEpec", "dhRecbto", "FraseHomologacao",
                           "FraseContingencia", "DestComplemento", "EmitComplemento", "XCampo", "XTexto",
                           "EntCNPJ", "EntEnd", "EntNumero", "EntComplemento", "EntBairro", "EntMun", "EntUF",
                           "JustContingencia", "dhContingencia", "hSaida", "indPag", "tpImp",
                           "QuantidadeItensNota", "tpAmb", "digestValue", "mod", "ExibirDetalhamentoNFCe",
                           "URLQRCode", "URLChave", "IdentificacaoVia", "TextoLivre", "TarjaCancelada",
                           "QRCodeLateral", "ModeloQrCode"});
    // Widens the long texts beyond the default 255. A column missing from this loop has its
    // content cut silently, which for a QR code address would change what the code says.
    for (auto &c : campos) {
        if (c.Nome == QLatin1String("ContinuaObsContribuinte") || c.Nome == QLatin1String("ObsContribuinte"))
            c.Tamanho = 8000;
        else if (c.Nome == QLatin1String("URLQRCode"))
            c.Tamanho = 500;
        else if (c.Nome == QLatin1String("TextoLivre"))
            c.Tamanho = 10000;
    }
    return campos;
}

// Replaces the ampersand entity last on purpose: a less-than sign that was escaped twice must come
// out as its once-escaped text, and decoding the ampersand first would turn it into the sign
// itself.
QString DecodificarEntidades(QString t)
{
    t.replace(QLatin1String("&#xD;"), QLatin1String("\r\n"));
    t.replace(QLatin1String("&#13;"), QLatin1String("\r\n"));
    t.replace(QLatin1String("&#10;"), QLatin1String("\n"));
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&quot;"), QLatin1String("\""));
    t.replace(QLatin1String("&apos;"), QLatin1String("'"));
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return t;
}

// A Brazilian-notation text as a number ("1.234,5" → 1234.5); "" reads 0.
double NumeroBr(const QString &texto, bool *ok = nullptr)
{
    // Blank text is a valid zero, so ok is set to true here; callers that test ok reject malformed
    // text but accept a missing value.
    if (texto.trimmed().isEmpty()) {
        if (ok)
            *ok = true;
        return 0;
    }
    QString t = texto.trimmed();
    // Grouping dots go before the comma becomes the decimal point. In the other order "1.234,5"
    // would lose its decimal point as well and read as 12345. Text with a dot as decimal point
    // must have it turned into a comma first, or "10.50" reads as 1050.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return QLocale::c().toDouble(t, ok);
}

// Writes the fewest digits that read back as the same number, with a comma: 12.5 gives "12,5" and
// 15.0 gives "15". There is no grouping and no fixed number of decimals; FormatarValorDanfce adds
// the grouping where it is wanted.
QString MaisCurtoComVirgula(double v)
{
    QString t = QLocale::c().toString(v, 'f', QLocale::FloatingPointShortest);
    if (t.contains(QLatin1Char('.'))) {
        // Zeros are trimmed only when there is a decimal point, otherwise 100 would shrink to 1.
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// The texts between each `abre` and the next `fecha`, inside `texto`.
QStringList Blocos(const QString &texto, const QString &abre, const QString &fecha)
{
    QStringList r;
    qsizetype p = 0;
    while ((p = texto.indexOf(abre, p)) >= 0) {
        const qsizetype f = texto.indexOf(fecha, p + abre.size());
        // An opening mark without its closing mark ends the search, and the unfinished block is
        // dropped.
        if (f < 0)
            break;
        r << texto.mid(p + abre.size(), f - p - abre.size());
        // The search resumes after the closing mark, so blocks do not overlap, and an opening mark
        // inside a block starts no block of its own.
        p = f + fecha.size();
    }
    return r;
}

// The first block between the two marks, or an empty text when there is none.
QString Entre(const QString &texto, const QString &abre, const QString &fecha)
{
    const QStringList b = Blocos(texto, abre, fecha);
    return b.isEmpty() ? QString() : b.first();
}

// Looks for a "name=value" line, ignoring case and blanks around the name. The value starts after
// the first equals sign, so it may contain further ones, and it is returned untrimmed. The first
// matching line wins; no match gives an empty text, the same as an empty value.
QString ValorDoParametro(const QString &parametros, const QString &nome)
{
    for (const QString &linha : parametros.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        const auto igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && linha.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1);
    }
    return {};
}

} // namespace

// ---- formats ----

QString FormatarValorDanfce(const QString &texto)
{
    if (texto.isEmpty())
        return texto;
    QString t = texto;
    // Expects the XML notation, with a dot as decimal mark and no grouping. Already grouped text
    // must not come in here, since its dots would turn into commas and the first one would be
    // taken as the decimal mark.
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    const auto virgula = t.indexOf(QLatin1Char(','));
    // A value without decimals is returned without grouping, so "1500" stays "1500" while
    // "1500.00" becomes "1.500,00".
    if (virgula < 0)
        return t;
    const QString inteira = t.left(virgula);
    QString agrupada;
    for (qsizetype i = 0; i < inteira.size(); ++i) {
        const qsizetype restantes = inteira.size() - i;
        // A dot goes in wherever a multiple of three digits remains: in "1234567" before the 2nd
        // and the 5th digit, giving "1.234.567". The check for the minus sign keeps "-123" from
        // becoming "-.123".
        if (i > 0 && restantes % 3 == 0 && inteira.at(i - 1) != QLatin1Char('-'))
            agrupada += QLatin1Char('.');
        agrupada += inteira.at(i);
    }
    return agrupada + t.mid(virgula);
}

// Fixes the number of decimals by padding or cutting, without rounding: with casas 2, "12,5"
// becomes "12,50" and "12,349" becomes "12,34". Expects the comma notation of FormatarValorDanfce;
// text without a comma, or starting with one, comes back unchanged.
QString CasasDecimaisDanfce(const QString &texto, int casas)
{
    const auto virgula = texto.indexOf(QLatin1Char(','));
    if (virgula < 1)
        return texto;
    QString fracao = texto.mid(virgula + 1).leftJustified(casas, QLatin1Char('0'), true);
    return texto.left(virgula + 1) + fracao;
}

// Cuts the text into at most linhas rows of at most colunas characters and puts what is left in
// continuacao. With 10 columns and 2 rows, a 25-character line gives two rows of 10 and a
// continuation of 5. The cut is by position, so it can fall inside a word.
QStringList QuebrarObservacoes(const QString &texto, int colunas, int linhas, QString &continuacao)
{
    QStringList entrada = texto.split(QRegularExpression(QStringLiteral("\r?\n")));
    // Splitting an empty text yields one empty line, which would print as a blank row; the list is
    // cleared so that no text means no rows.
    if (texto.isEmpty())
        entrada.clear();
    QStringList saida;
    continuacao.clear();
    while (!entrada.isEmpty()) {
        // Checked before a row is taken, so continuacao is filled only when something really
        // remains; text that fits exactly leaves it empty.
        if (saida.size() >= linhas) {
            continuacao = entrada.join(kQuebra);
            break;
        }
        if (entrada.first().size() > colunas) {
            saida << entrada.first().left(colunas);
            // The rest of a long line stays at the head of the list and is handled on the next
            // pass, so it counts as a new row against the limit.
            entrada.first().remove(0, colunas);
        } else {
            saida << entrada.takeFirst();
        }
    }
    return saida;
}

// ---- tables ----

TnfcDanfceTabela::TnfcDanfceTabela(const QString &nome, std::vector<TnfcDanfceCampo> campos)
    : nome_(nome), campos_(std::move(campos))
{
}

// Column names are compared exactly, including case. The -1 for an unknown name is what Valor and
// Definir test for.
int TnfcDanfceTabela::Indice(const QString &campo) const
{
    for (std::size_t i = 0; i < campos_.size(); ++i)
        if (campos_[i].Nome == campo)
            return int(i);
    return -1;
}

void TnfcDanfceTabela::Acrescentar()
{
    // Each row gets one empty text per column, so a column's index is valid in any row. Valor and
    // Definir rely on this and check only the row number and the column name.
    QStringList linha;
    for (std::size_t i = 0; i < campos_.size(); ++i)
        linha << QString();
    linhas_.push_back(linha);
}

void TnfcDanfceTabela::AcrescentarDaNota(const QString &nNF)
{
    Acrescentar();
    Definir(QStringLiteral("nNF"), nNF);
}

// An unknown column or a row out of range reads as an empty text, so a caller cannot tell it from
// a column that was left blank.
QString TnfcDanfceTabela::Valor(int linha, const QString &campo) const
{
    const int i = Indice(campo);
    if (i < 0 || linha < 0 || linha >= RecordCount())
        return {};
    return linhas_[std::size_t(linha)].at(i);
}

// Without a row number the last row is meant, which during the load is the note being filled. On
// an empty table that row is -1 and the result is empty.
QString TnfcDanfceTabela::Valor(const QString &campo) const { return Valor(RecordCount() - 1, campo); }

void TnfcDanfceTabela::Definir(const QString &campo, const QString &valor) { Definir(RecordCount() - 1, campo, valor); }

// An unknown column or a row out of range is ignored without an error, so a misspelled column name
// shows up only as a blank on the DANFCE. The value is cut to the column's limit: 300 characters
// written to a 255 column keep the first 255.
void TnfcDanfceTabela::Definir(int linha, const QString &campo, const QString &valor)
{
    const int i = Indice(campo);
    if (i < 0 || linha < 0 || linha >= RecordCount())
        return;
    const int tamanho = campos_[std::size_t(i)].Tamanho;
    linhas_[std::size_t(linha)][i] = valor.left(tamanho);
}

// Finds the rows that belong to a note by comparing the number text, so nNF must be passed in the
// same zero-padded form in which it was stored. A table without an nNF column returns all its
// rows.
std::vector<int> TnfcDanfceTabela::LinhasDaNota(const QString &nNF) const
{
    std::vector<int> r;
    const int i = Indice(QStringLiteral("nNF"));
    for (int l = 0; l < RecordCount(); ++l)
        if (i < 0 || linhas_[std::size_t(l)].at(i) == nNF)
            r.push_back(l);
    return r;
}

// ---- the record ----

const QStringList &TnfcNFCeDanfceDados::Detalhes()
{
    // The detail tables that GerarJsonDados nests under each note, in the order they are written.
    // Each name must match a table created in the constructor, because Tabela throws on an unknown
    // one.
    static const QStringList d = {"vol",
                                  "DadosNFeReferenciada",
                                  "DadosNF1AReferenciada",
                                  "DadosNFProdutorRuralReferenciada",
                                  "DadosCupomFiscalReferenciado",
                                  "DadosCTeReferenciado",
                                  "DadosItens",
                                  "DadosPagamentos",
                                  "DadosCobranca",
                                  "InfAdicObsFisco"};
    return d;
}

// Creates the tables with fixed columns. Criar already stores into tabelas_ from the initializer
// list, so tabelas_ has to be declared ahead of dados_ in the class.
TnfcNFCeDanfceDados::TnfcNFCeDanfceDados()
    : dados_(Criar(QStringLiteral("Dados"), CamposDados()))
{
    auto itens = Campos({"nNF", "QtdeItem", "Item", "ItemCodigo", "ItemEAN", "ItemNCM", "ItemDescricao", "ItemCST",
                         "ItemORIG", "ItemCFOP", "ItemUnidade", "ItemQuantidade", "ItemVUnit", "ItemVTotal",
                         "ItemBCalcIcms", "ItemVIcms", "ItemAliqIcms", "ItemObs", "ItemVPIS", "ItemBCalcPIS",
                         "ItemAliqPIS", "ItemCSTPIS", "ItemQBCProdPIS", "ItemVAliqProdPIS", "ItemVCOFINS",
                         "ItemBCalcCOFINS", "ItemAliqCOFINS", "ItemCSTCOFINS", "ItemQBCProdCOFINS",
                         "ItemVAliqProdCOFINS", "ItemBCalcIcmsST", "ItemAliqIcmsST", "ItemVIcmsST", "ItemVDesc",
                         "ItemVTotTrib", "ItemVOutro"});
    // The index counts from nNF at 0. Adding or removing a column ahead of ItemObs means moving
    // it, or the wrong column gets the larger limit.
    itens[17].Tamanho = 500; // ItemObs
    Criar(QStringLiteral("DadosItens"), std::move(itens));
    Criar(QStringLiteral("vol"), Campos({"nNF", "VolQuantidade", "VolEspecie", "VolMarca", "VolNumeracao",
                                         "VolPesoBruto", "VolPesoLiquido"}));
    Criar(QStringLiteral("DadosNFeReferenciada"), Campos({"nNF", "ChaveNFeRef"}));
    Criar(QStringLiteral("DadosNF1AReferenciada"), Campos({"nNF", "UFNF1ARef", "AnoMesNF1ARef", "ModeloNF1ARef",
                                                           "SerieNF1ARef", "NumeroNF1ARef", "CNPJNF1ARef"}));
    Criar(QStringLiteral("DadosNFProdutorRuralReferenciada"),
          Campos({"nNF", "UFNFProdutorRef", "AnoMesNFProdutorRef", "ModeloNFProdutorRef", "SerieNFProdutorRef",
                  "NumeroNFProdutorRef", "IENFProdutorRef", "CNPJNFProdutorRef"}));
    Criar(QStringLiteral("DadosCupomFiscalReferenciado"),
          Campos({"nNF", "NumeroECFCupomFiscalRef", "NumeroCOOCupomFiscalRef", "ModeloCupomFiscalRef"}));
    Criar(QStringLiteral("DadosCTeReferenciado"), Campos({"nNF", "ChaveCTeRef"}));
    Criar(QStringLiteral("DadosCobranca"), Campos({"nNF", "NumDuplicata", "DtVencimento", "ValorDuplicata"}));
    Criar(QStringLiteral("DadosPagamentos"),
          Campos({"nNF", "formaPagamento", "valorPago", "valorTroco", "valorRecebido", "cnpj", "bandeira", "cAut"}));
    Criar(QStringLiteral("InfAdicObsFisco"), Campos({"nNF", "InfAdicObsFiscoTexto", "InfAdicObsFiscoCampo"}));
}

// Each table is allocated on its own, so the references returned here and by Tabela stay valid
// when tabelas_ grows.
TnfcDanfceTabela &TnfcNFCeDanfceDados::Criar(const QString &nome, std::vector<TnfcDanfceCampo> campos)
{
    tabelas_.push_back(std::make_unique<TnfcDanfceTabela>(nome, std::move(campos)));
    return *tabelas_.back();
}

TnfcDanfceTabela &TnfcNFCeDanfceDados::Tabela(const QString &nome)
{
    for (auto &t : tabelas_)
        if (t->Nome() == nome)
            return *t;
    Falha(QStringLiteral("Tabela %1 não encontrada.").arg(nome));
}

const TnfcDanfceTabela &TnfcNFCeDanfceDados::Tabela(const QString &nome) const
{
    // The cast reuses the search above, which changes nothing itself; the caller still gets a
    // const table.
    return const_cast<TnfcNFCeDanfceDados *>(this)->Tabela(nome);
}

void TnfcNFCeDanfceDados::EsvaziarTabelas()
{
    for (auto &t : tabelas_)
        t->Esvaziar();
}

// Always throws, so code after a call does not run and callers need no return of their own. The
// log folder travels with the exception.
void TnfcNFCeDanfceDados::Falha(const QString &mensagem) const
{
    throw EnfcNFCeReportException(mensagem, DiretorioLogErro);
}

// Takes the group from the current note in nota_, so it gives nothing useful until CarregarDados
// has set it. Line breaks are requested for just three groups, those with free text.
QString TnfcNFCeDanfceDados::Grupo(const QString &nome) const
{
    const bool comQuebras = nome == QLatin1String("xProd") || nome == QLatin1String("infAdProd") ||
                            nome == QLatin1String("infAdic");
    return ExtrairGrupoXml(nome, nota_, LineDelimiter, comQuebras);
}

// Entities are decoded after the tag has been found. Done earlier, an escaped less-than sign in a
// text could be mistaken for markup.
QString TnfcNFCeDanfceDados::ValorEm(const QString &texto, const QString &tag) const
{
    return DecodificarEntidades(ExtrairValorTag(tag, texto));
}

QString TnfcNFCeDanfceDados::Valor(const QString &grupo, const QString &tag) const { return ValorEm(Grupo(grupo), tag); }

// Searches the semicolon-separated items that CarregarDados split into avancados_, with the same
// name matching as ValorDoParametro. A value therefore cannot contain a semicolon, but may contain
// an equals sign.
QString TnfcNFCeDanfceDados::Parametro(const QString &nome) const
{
    for (const QString &item : avancados_) {
        const auto igual = item.indexOf(QLatin1Char('='));
        if (igual > 0 && item.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return item.mid(igual + 1);
    }
    return {};
}

int TnfcNFCeDanfceDados::QuantidadeNotas()
{
    return ContarInfNFe(Xml, true);
}

// Picks the text that the Preencher steps will see as note i. With the business rules on, it is
// the whole nfeProc where one applies, so that the protocol can be read along with the note;
// otherwise it is the NFe or infNFe element.
QString TnfcNFCeDanfceDados::TextoDaNota(int i)
{
    const QString nome = ExtrairValorTag(QStringLiteral("NFe"), Xml).isEmpty() ? QStringLiteral("infNFe")
                                                                                : QStringLiteral("NFe");
    auto elemento = [this, i](const QString &n) {
        const QStringList r = gov::XPathLista(Xml, QStringLiteral("//nfe:%1").arg(n), {kNsNFe});
        // An index past the end yields an empty text, and the columns read from it then stay
        // blank.
        return i < r.size() ? r.at(i) : QString();
    };
    if (ValidarRegrasNegocio) {
        const int tipo = TipoEmissao();
        if ((tipo == 1 || tipo == 3 || tipo == 9) && Xml.contains(QLatin1String("nfeProc")))
            return elemento(QStringLiteral("nfeProc"));
        // For emission type 4 the protocol number and time are kept in members as well, since
        // PreencherIdentificacao of the 3.0 class reads them from there and fails when the number
        // is empty. Without an nProt in the XML, they keep the value they had.
        if (tipo == 4 && Xml.contains(QLatin1String("nProt"))) {
            const QString proc = elemento(QStringLiteral("nfeProc"));
            ProtocoloEPEC = ExtrairValorTag(QStringLiteral("nProt"), proc);
            DataHoraEPEC = ExtrairValorTag(QStringLiteral("dhRecbto"), proc);
            return proc;
        }
    }
    return elemento(nome);
}

void TnfcNFCeDanfceDados::CarregarDados(const QString &parametros)
{
    EsvaziarTabelas();
    // Without advanced parameters the split leaves one empty item rather than an empty list;
    // PreencherPagamentos tests for exactly that.
    avancados_ = ValorDoParametro(parametros, QStringLiteral("ParamsAvancados")).trimmed().split(QLatin1Char(';'));
    // Cuts off the XML declaration up to the first closing bracket and puts the rest under one
    // root element, so that several notes side by side still parse as one document. The result
    // replaces Xml, and with the declaration gone a later load does not wrap it again.
    if (Xml.contains(QLatin1String("<?xml")))
        Xml = QStringLiteral("<root>") + Xml.mid(Xml.indexOf(QLatin1Char('>')) + 1) + QStringLiteral("</root>");
    // Runs before any row is added, so a rejected XML stops the load at this point.
    if (ValidarRegrasNegocio)
        ValidarXml();
    const int n = QuantidadeNotas();
    for (int i = 0; i < n; ++i) {
        // Has to come first in the loop: Grupo and most Preencher steps read nota_, and for type 4
        // this call also supplies the protocol they need.
        nota_ = TextoDaNota(i);
        // Adds the row that every dados_.Definir without a row number writes to until the next
        // pass.
        dados_.Acrescentar();
        auto d = [this](const char *campo, const QString &valor) { dados_.Definir(QLatin1String(campo), valor); };
        auto emi = [this](const char *tag) { return Valor(QStringLiteral("emit"), QLatin1String(tag)); };
        auto dest = [this](const char *tag) { return Valor(QStringLiteral("dest"), QLatin1String(tag)); };
        // The address of the issuer (Emit…) or of the recipient (Dest…).
        auto endereco = [this](const char *prefixo, auto &&v) {
            // Both parties share these column names after their prefix, and v reads from the
            // matching group: "Emit" and "End" make EmitEnd, where a street "Rua A" and number
            // "10" give "Rua A, 10".
            auto e = [&](const char *campo, const QString &valor) {
                dados_.Definir(QLatin1String(prefixo) + QLatin1String(campo), valor);
            };
            e("Logradouro", v("xLgr"));
            e("End", v("xLgr") + QStringLiteral(", ") + v("nro"));
            e("Numero", v("nro"));
            e("Bairro", v("xBairro"));
            e("Mun", v("xMun"));
            e("UF", v("UF"));
            e("Cep", v("CEP"));
        };
        // Narrows the search to the total group, because names such as vProd and vICMS also occur
        // in the items.
        auto total = [this](const char *tag) {
            return FormatarValorDanfce(Valor(QStringLiteral("total"), QLatin1String(tag)));
        };
        d("EmitNome", emi("xNome"));
        d("EmitCNPJ", emi("CNPJ"));
        d("EmitIE", emi("IE"));
        d("EmitIEST", emi("IEST"));
        endereco("Emit", emi);
        d("EmitIM", emi("IM"));
        d("EmitFone", emi("fone"));
        d("EmitPais", emi("xPais"));
        d("EmitFantasia", emi("xFant"));
        d("EmitComplemento", emi("xCpl"));
        d("DestNome", dest("xNome"));
        // The recipient's one document column takes the first that is filled: CNPJ, then CPF, then
        // the foreign identification. PreencherCodigoBarras of the 3.0 class reads it later.
        QString doc = dest("CNPJ");
        if (doc.isEmpty())
            doc = dest("CPF");
        if (doc.isEmpty())
            doc = dest("idEstrangeiro");
        d("DestCNPJ", doc);
        d("DestIE", dest("IE"));
        endereco("Dest", dest);
        d("DestFoneFax", dest("fone"));
        d("DestPaisCod", dest("cPais"));
        d("DestPais", dest("xPais"));
        d("DestEmail", dest("email"));
        d("DestComplemento", dest("xCpl"));
        d("IdentificacaoVia", Parametro(QStringLiteral("IDENTIFICACAOVIA")));
        for (const auto &[campo, tag] : {std::pair{"EntCNPJ", "CNPJ"}, {"EntEnd", "xLgr"}, {"EntNumero", "nro"},
                                         {"EntComplemento", "xCpl"}, {"EntBairro", "xBairro"}, {"EntMun", "xMun"},
                                         {"EntUF", "UF"}})
            d(campo, Valor(QStringLiteral("entrega"), QLatin1String(tag)));
        // Sets nNF, the key of all detail rows. The volumes, items, references, payments and
        // charges below copy it from this row, so they must stay after this call.
        PreencherIdentificacao();
        d("BaseCalcIcms", total("vBC"));
        d("ValorIcms", total("vICMS"));
        d("BaseCalcIcmsSubs", total("vBCST"));
        d("ValorIcmsSubs", total("vST"));
        d("ValorTotProd", total("vProd"));
        d("ValorFrete", total("vFrete"));
        d("ValorSeguro", total("vSeg"));
        d("Desconto", total("vDesc"));
        d("OutrasDesp", total("vOutro"));
        d("ValorIPI", total("vIPI"));
        d("ValorTotNota", total("vNF"));
        d("ValorTotCOFINS", total("vCOFINS"));
        d("ValorTotPIS", total("vPIS"));
        d("ValorTotTrib", total("vTotTrib"));
        d("ValorTotOutro", total("vOutro"));
        // vOutro occurs in more than one block of the totals, so the search is narrowed to
        // ISSQNtot first.
        d("ValorTotOutroServico",
          FormatarValorDanfce(ValorEm(ValorEm(Grupo(QStringLiteral("total")), QStringLiteral("ISSQNtot")),
                                      QStringLiteral("vOutro"))));
        // An absent value counts as zero, whichever it is.
        double acrescimo = 0;
        // Reads back the columns just written, in their printed form, so this loop must follow
        // them. NumeroBr undoes the grouping: "1.000,50" and "234,00" add up to 1234.5.
        for (const char *campo : {"ValorFrete", "ValorSeguro", "ValorTotOutro", "ValorTotOutroServico"}) {
            bool ok = false;
            acrescimo += NumeroBr(dados_.Valor(QLatin1String(campo)), &ok);
            if (!ok)
                Falha(QStringLiteral("'%1' não é um valor válido.").arg(dados_.Valor(QLatin1String(campo))));
        }
        // The sum gets its shortest form before grouping, so 1234.5 prints as "1.234,5" and 12.50
        // as "12,5", without a fixed two decimals.
        d("ValorAcrescimo", FormatarValorDanfce(MaisCurtoComVirgula(acrescimo)));
        PreencherTransporte();
        d("VeiCodigoANTT", Valor(QStringLiteral("veicTransp"), QStringLiteral("RNTC")));
        d("VeiPlaca", Valor(QStringLiteral("veicTransp"), QStringLiteral("placa")));
        d("VeiUF", Valor(QStringLiteral("veicTransp"), QStringLiteral("UF")));
        // Must run before PreencherObservacoes, which lists the volume rows added here, and after
        // PreencherIdentificacao, which sets their key.
        PreencherVolumes();
        // The 3.0 class builds its extra bar code from the tpEmis, DestUF and DestCNPJ columns, so
        // these have to be filled by now.
        PreencherCodigoBarras();
        PreencherObservacoes();
        d("BaseCalcISSQN", FormatarValorDanfce(Valor(QStringLiteral("ISSQNtot"), QStringLiteral("vBC"))));
        d("ValorTotServ", FormatarValorDanfce(Valor(QStringLiteral("ISSQNtot"), QStringLiteral("vServ"))));
        d("ValorTotISSQN", FormatarValorDanfce(Valor(QStringLiteral("ISSQNtot"), QStringLiteral("vISS"))));
        // A signed note read as its infNFe keeps its signature beside it.
        QString digest = ExtrairValorTag(QStringLiteral("DigestValue"), nota_);
        if (digest.isEmpty()) {
            const QStringList assinadas = gov::XPathLista(Xml, QStringLiteral("//nfe:NFe"), {kNsNFe});
            if (i < assinadas.size())
                digest = ExtrairValorTag(QStringLiteral("DigestValue"), assinadas.at(i));
        }
        d("digestValue", digest);
        // A bar in the parameter stands for a line break, since the parameter itself sits on a
        // single line.
        const QString livre = Parametro(QStringLiteral("textoLivre")).replace(QLatin1Char('|'), kQuebra).left(10000);
        if (!livre.isEmpty())
            d("TextoLivre", livre);
        if (const QString lateral = Parametro(QStringLiteral("QRCodeLateral")); !lateral.isEmpty())
            d("QRCodeLateral", lateral);
        // Written after PreencherIdentificacao so that it replaces the homologation phrase:
        // without the business rules the XML was not validated, and the print has to say that it
        // has no fiscal value.
        if (!ValidarRegrasNegocio)
            d("FraseHomologacao", QStringLiteral("\rPREVISÃO DE DANFCE. SEM VALOR FISCAL"));
        d("ExibirDetalhamentoNFCe", ExibirDetalhamento ? QStringLiteral("T") : QStringLiteral("F"));
        if (ImprimirTarjaCancelada)
            d("TarjaCancelada", QStringLiteral("NOTA CANCELADA"));

        const QStringList infNFe = gov::XPathLista(Xml, QStringLiteral("//nfe:infNFe"), {kNsNFe});
        // Items and payments are read from the infNFe element alone, taken by the note's position
        // in the whole XML.
        const QString esta = i < infNFe.size() ? infNFe.at(i) : QString();
        TnfcDanfceTabela &itens = Tabela(QStringLiteral("DadosItens"));
        const QString nNF = dados_.Valor(QStringLiteral("nNF"));
        // The item number is an attribute of det, which the tag lookups do not read, so it is
        // taken from the element's text.
        static const QRegularExpression nItem(QStringLiteral("nItem=\"([^\"]*)\""));
        // By local names: a note's element text need not repeat its namespace.
        for (const QString &det : gov::XPathLista(esta, QStringLiteral("//*[local-name()=\"infNFe\"]/*[local-name()=\"det\"]"))) {
            itens.AcrescentarDaNota(nNF);
            PreencherItem(det, nItem.match(det).captured(1));
        }
        PreencherReferencias();
        PreencherPagamentos(esta);
        PreencherCobranca();
        TnfcDanfceTabela &obs = Tabela(QStringLiteral("InfAdicObsFisco"));
        for (const QString &o : gov::XPathLista(
                 nota_, QStringLiteral("//*[local-name()=\"infNFe\"]//*[local-name()=\"obsCont\"]"))) {
            obs.AcrescentarDaNota(nNF);
            PreencherLinhaObsCont(o);
        }
    }
}

// Fills the identification columns of the current row. The versions build on it: 2.02 recodes
// nTpNF, 3.0 restores it and adds the protocol, 4.0 extends the contingency phrase.
void TnfcNFCeDanfceDados::PreencherIdentificacao()
{
    auto ide = [this](const char *tag) { return Valor(QStringLiteral("ide"), QLatin1String(tag)); };
    auto d = [this](const char *campo, const QString &valor) { dados_.Definir(QLatin1String(campo), valor); };
    d("tpEmis", ide("tpEmis"));
    d("tpImp", ide("tpImp"));
    d("NatOper", ide("natOp"));
    d("Serie", ide("serie"));
    d("DtEmissao", XmlParaDataBr(ide("dhEmi")));
    d("DtEmissaoFormatoOriginal", ide("dhEmi"));
    d("DtSaida", XmlParaDataBr(ide("dSaiEnt")));
    // Padded to nine digits, "1234" becomes "000001234". Detail rows are linked by this text, so
    // it is taken from the column and not from the XML again.
    d("nNF", gov::ZerosEsquerda(ide("nNF"), 9));
    d("indPag", ide("indPag"));
    d("tpAmb", ide("tpAmb"));
    d("mod", ide("mod"));
    d("nTpNF", ide("tpNF"));
    if (ide("tpAmb") == QLatin1String("2"))
        d("FraseHomologacao", FraseHomologacao);
    // Anything other than "1" counts as contingency, including a missing tpEmis.
    if (ide("tpEmis") != QLatin1String("1"))
        d("FraseContingencia", FraseContingencia);
}

void TnfcNFCeDanfceDados::PreencherTransporte()
{
    auto t = [this](const char *tag) { return Valor(QStringLiteral("transp"), QLatin1String(tag)); };
    auto d = [this](const char *campo, const QString &valor) { dados_.Definir(QLatin1String(campo), valor); };
    d("TraModFrete", t("modFrete"));
    d("TraCNPJ", t("CNPJ").isEmpty() ? t("CPF") : t("CNPJ"));
    d("TraNome", t("xNome"));
    d("TraIE", t("IE"));
    d("TraEnd", t("xEnder"));
    d("TraMun", t("xMun"));
    d("TraUF", t("UF"));
}

void TnfcNFCeDanfceDados::PreencherCodigoBarras() { dados_.Definir(QStringLiteral("CodBarra"), ChaveDoId(nota_)); }

// Adds one detail row for each bloco found inside the first grupo of the note and lets preenche
// fill it. The new row is the last one, so preenche can use Definir without a row number.
template <class Fn>
void TnfcNFCeDanfceDados::LinhasDosBlocos(TnfcDanfceTabela &tabela, const char *grupo, const char *bloco, Fn preenche)
{
    const QString nNF = dados_.Valor(QStringLiteral("nNF"));
    // The marks are matched as plain text, so a group or block whose opening tag carries
    // attributes is not found.
    const auto marca = [](const char *tag, bool fecha) {
        return (fecha ? QStringLiteral("</") : QStringLiteral("<")) + QLatin1String(tag) + QLatin1Char('>');
    };
    const QString texto = Entre(nota_, marca(grupo, false), marca(grupo, true));
    for (const QString &b : Blocos(texto, marca(bloco, false), marca(bloco, true))) {
        tabela.AcrescentarDaNota(nNF);
        preenche(tabela, b);
    }
}

// Stores each volume as a detail row, then sums them up in the note's own columns, which have room
// for one volume only.
void TnfcNFCeDanfceDados::PreencherVolumes()
{
    TnfcDanfceTabela &vol = Tabela(QStringLiteral("vol"));
    LinhasDosBlocos(vol, "transp", "vol", [this](TnfcDanfceTabela &t, const QString &v) {
        t.Definir(QStringLiteral("VolQuantidade"), ValorEm(v, QStringLiteral("qVol")));
        t.Definir(QStringLiteral("VolEspecie"), ValorEm(v, QStringLiteral("esp")));
        t.Definir(QStringLiteral("VolMarca"), ValorEm(v, QStringLiteral("marca")));
        t.Definir(QStringLiteral("VolNumeracao"), ValorEm(v, QStringLiteral("nVol")));
        t.Definir(QStringLiteral("VolPesoBruto"), FormatarValorDanfce(ValorEm(v, QStringLiteral("pesoB"))));
        t.Definir(QStringLiteral("VolPesoLiquido"), FormatarValorDanfce(ValorEm(v, QStringLiteral("pesoL"))));
    });
    const std::vector<int> linhas = vol.LinhasDaNota(dados_.Valor(QStringLiteral("nNF")));
    static const char *const campos[] = {"VolQuantidade", "VolEspecie",   "VolMarca",
                                         "VolNumeracao",  "VolPesoBruto", "VolPesoLiquido"};
    // With one volume its data goes straight to the note, and with none the columns are blanked.
    // When ImprimirVolume is off and there are several, the last volume stands for them all.
    if (!ImprimirVolume || linhas.size() <= 1) {
        for (const char *c : campos)
            dados_.Definir(QLatin1String(c), linhas.empty() ? QString() : vol.Valor(linhas.back(), QLatin1String(c)));
        return;
    }
    // These texts cannot be added up, so the note points to the complementary information, where
    // PreencherObservacoes lists them under the same condition.
    for (const char *c : {"VolEspecie", "VolMarca", "VolNumeracao"})
        dados_.Definir(QLatin1String(c), QStringLiteral("VER INF. COMP."));
    double quantidade = 0, bruto = 0, liquido = 0;
    for (int l : linhas) {
        quantidade += NumeroBr(vol.Valor(l, QStringLiteral("VolQuantidade")));
        bruto += NumeroBr(vol.Valor(l, QStringLiteral("VolPesoBruto")));
        liquido += NumeroBr(vol.Valor(l, QStringLiteral("VolPesoLiquido")));
    }
    // Three decimals, a comma and no grouping: 1234.5 gives "1234,500". A leading zero is dropped,
    // so 0.5 gives ",500".
    auto peso = [](double v) {
        QString t = QLocale::c().toString(v, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
        return t.startsWith(QLatin1String("0,")) ? t.mid(1) : t;
    };
    dados_.Definir(QStringLiteral("VolQuantidade"), MaisCurtoComVirgula(quantidade));
    // A total weight of zero leaves the column blank instead of printing zeros.
    if (bruto > 0)
        dados_.Definir(QStringLiteral("VolPesoBruto"), peso(bruto));
    if (liquido > 0)
        dados_.Definir(QStringLiteral("VolPesoLiquido"), peso(liquido));
}

// Joins the volume list, the complementary text and the text for the tax office, in that order,
// then splits the result between the observation box and its continuation.
void TnfcNFCeDanfceDados::PreencherObservacoes()
{
    TnfcDanfceTabela &vol = Tabela(QStringLiteral("vol"));
    const std::vector<int> linhas = vol.LinhasDaNota(dados_.Valor(QStringLiteral("nNF")));
    QString texto;
    // Same condition as in PreencherVolumes; the two must change together, or the note refers to a
    // list that is not there.
    if (ImprimirVolume && linhas.size() > 1)
        for (int l : linhas)
            texto += QStringLiteral("Esp.: %1 Marca: %2 Num.: %3")
                         .arg(vol.Valor(l, QStringLiteral("VolEspecie")), vol.Valor(l, QStringLiteral("VolMarca")),
                              vol.Valor(l, QStringLiteral("VolNumeracao"))) +
                     kQuebra;
    // Read once as a group because the three texts taken from it below all sit inside it.
    const QString infAdic = Grupo(QStringLiteral("infAdic"));
    texto += ValorEm(infAdic, QStringLiteral("infCpl"));
    const QString fisco = ValorEm(infAdic, QStringLiteral("infAdFisco"));
    if (!fisco.isEmpty())
        texto += kQuebra + QStringLiteral(" Observações destinadas ao Fisco:") + kQuebra + fisco;
    QString continuacao;
    // The limits come from InfCplMaxCol and InfCplMaxRow. The volume list comes first, so it uses
    // up rows before the taxpayer's own text does.
    const QStringList saida = QuebrarObservacoes(texto, InfCplMaxCol, InfCplMaxRow, continuacao);
    QString obs;
    for (const QString &l : saida)
        obs += l + kQuebra;
    dados_.Definir(QStringLiteral("ObsContribuinte"), obs);
    // The heading is added only when text is left over, so an empty column tells that the
    // observations fitted.
    dados_.Definir(QStringLiteral("ContinuaObsContribuinte"),
                   continuacao.isEmpty() ? QString()
                                         : QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES") + kQuebra +
                                               continuacao);
    if (!infAdic.isEmpty()) {
        dados_.Definir(QStringLiteral("XCampo"), ValorEm(infAdic, QStringLiteral("infCpl")));
        dados_.Definir(QStringLiteral("XTexto"), ValorEm(infAdic, QStringLiteral("xTexto")));
    }
    dados_.Definir(QStringLiteral("QuantidadeItensNota"),
                   QString::number(gov::XPathLista(Xml, QStringLiteral("//*[local-name()=\"det\"]")).size()));
}

// Fills the item row that CarregarDados has just added; it must be the last row of "DadosItens".
// All values are read from this det element and not from nota_.
void TnfcNFCeDanfceDados::PreencherItem(const QString &det, const QString &nItem)
{
    TnfcDanfceTabela &t = Tabela(QStringLiteral("DadosItens"));
    auto d = [&t](const char *campo, const QString &valor) { t.Definir(QLatin1String(campo), valor); };
    auto v = [this, &det](const char *tag) { return ValorEm(det, QLatin1String(tag)); };
    auto dec = [&](const char *tag) { return FormatarValorDanfce(v(tag)); };
    // The first element of that name inside the item, or an empty text when the item lacks it; the
    // columns read from it are then blank.
    auto grupo = [this, &det](const char *nome) {
        const QStringList r = gov::XPathLista(det, QStringLiteral("//*[local-name()=\"%1\"]").arg(QLatin1String(nome)));
        return r.isEmpty() ? QString() : r.first();
    };
    // Turns the configured delimiter into a carriage-return entity, which ValorEm then decodes to
    // a line break: with a bar as delimiter, "A|B" prints on two lines.
    auto comQuebras = [this, &grupo](const char *nome) {
        QString g = grupo(nome);
        // An empty delimiter has to be skipped, because replacing an empty text in Qt inserts the
        // replacement between all characters.
        if (!LineDelimiter.isEmpty())
            g.replace(LineDelimiter, QStringLiteral("&#xD;"));
        return ValorEm(g, QLatin1String(nome));
    };
    d("Item", nItem);
    d("ItemCodigo", v("cProd"));
    d("ItemEAN", v("cEAN"));
    d("ItemNCM", v("NCM"));
    d("ItemDescricao", comQuebras("xProd"));
    d("ItemCST", v("CST"));
    d("ItemORIG", v("orig"));
    d("ItemCFOP", v("CFOP"));
    d("ItemUnidade", v("uCom"));
    // Grouped first, then brought to four decimals: "1500.5" becomes "1.500,5" and then
    // "1.500,5000". The unit price below keeps the decimals of the XML.
    d("ItemQuantidade", CasasDecimaisDanfce(dec("qCom"), 4));
    d("ItemVUnit", dec("vUnCom"));
    d("ItemVTotal", CasasDecimaisDanfce(dec("vProd"), 2));
    d("ItemObs", comQuebras("infAdProd"));
    d("ItemVDesc", CasasDecimaisDanfce(dec("vDesc"), 2));
    d("ItemVTotTrib", CasasDecimaisDanfce(dec("vTotTrib"), 2));
    d("ItemVOutro", CasasDecimaisDanfce(dec("vOutro"), 2));
    // ICMS, PIS and COFINS share tag names such as vBC and CST, so each tax is read from its own
    // element and not from the whole item.
    const QString icms = grupo("ICMS");
    auto di = [&](const char *campo, const QString &g, const char *tag) {
        d(campo, FormatarValorDanfce(ValorEm(g, QLatin1String(tag))));
    };
    di("ItemBCalcIcms", icms, "vBC");
    di("ItemVIcms", icms, "vICMS");
    // Blanks the value written just above when motDesICMS is 7, so the order of the two steps
    // matters.
    if (ValorEm(icms, QStringLiteral("motDesICMS")) == QLatin1String("7"))
        d("ItemVIcms", QString());
    di("ItemAliqIcms", icms, "pICMS");
    di("ItemBCalcIcmsST", icms, "vBCST");
    di("ItemAliqIcmsST", icms, "pICMSST");
    di("ItemVIcmsST", icms, "vICMSST");
    const QString pis = grupo("PIS");
    di("ItemVPIS", pis, "vPIS");
    di("ItemBCalcPIS", pis, "vBC");
    di("ItemAliqPIS", pis, "pPIS");
    di("ItemCSTPIS", pis, "CST");
    di("ItemQBCProdPIS", pis, "qBCProd");
    di("ItemVAliqProdPIS", pis, "vAliqProd");
    const QString cofins = grupo("COFINS");
    di("ItemVCOFINS", cofins, "vCOFINS");
    di("ItemBCalcCOFINS", cofins, "vBC");
    di("ItemAliqCOFINS", cofins, "pCOFINS");
    d("ItemCSTCOFINS", ValorEm(cofins, QStringLiteral("CST")));
    di("ItemQBCProdCOFINS", cofins, "qBCProd");
    di("ItemVAliqProdCOFINS", cofins, "vAliqProd");
}

// Adds a row to all five reference tables for each NFref, whichever kind of reference it holds.
// Columns whose tag is absent stay blank, so readers must expect rows that hold little or nothing
// besides nNF.
void TnfcNFCeDanfceDados::PreencherReferencias()
{
    const QString nNF = dados_.Valor(QStringLiteral("nNF"));
    for (const QString &ref : gov::XPathLista(nota_, QStringLiteral("//*[local-name()=\"NFref\"]"))) {
        auto linha = [&](const char *tabela, std::initializer_list<std::pair<const char *, QString>> campos) {
            TnfcDanfceTabela &t = Tabela(QLatin1String(tabela));
            t.AcrescentarDaNota(nNF);
            for (const auto &[campo, valor] : campos)
                t.Definir(QLatin1String(campo), valor);
        };
        auto v = [this, &ref](const char *tag) { return ValorEm(ref, QLatin1String(tag)); };
        linha("DadosNFeReferenciada", {{"ChaveNFeRef", v("refNFe")}});
        linha("DadosNF1AReferenciada", {{"UFNF1ARef", v("cUF")}, {"AnoMesNF1ARef", v("AAMM")}, {"ModeloNF1ARef", v("mod")},
                                        {"SerieNF1ARef", v("serie")}, {"NumeroNF1ARef", v("nNF")}, {"CNPJNF1ARef", v("CNPJ")}});
        linha("DadosNFProdutorRuralReferenciada",
              {{"UFNFProdutorRef", v("cUF")}, {"AnoMesNFProdutorRef", v("AAMM")}, {"ModeloNFProdutorRef", v("mod")},
               {"SerieNFProdutorRef", v("serie")}, {"NumeroNFProdutorRef", v("nNF")}, {"IENFProdutorRef", v("IE")},
               {"CNPJNFProdutorRef", v("CNPJ").isEmpty() ? v("CPF") : v("CNPJ")}});
        linha("DadosCupomFiscalReferenciado", {{"NumeroECFCupomFiscalRef", v("nECF")},
                                               {"NumeroCOOCupomFiscalRef", v("nCOO")}, {"ModeloCupomFiscalRef", v("mod")}});
        linha("DadosCTeReferenciado", {{"ChaveCTeRef", v("refCTe")}});
    }
}

// Adds one row per payment. Depending on PagamentosPorDetalhe, a payment is a detPag inside pag or
// the pag element itself; the paths start from infNFe so that tags elsewhere are not picked up.
void TnfcNFCeDanfceDados::PreencherPagamentos(const QString &infNFe)
{
    TnfcDanfceTabela &t = Tabela(QStringLiteral("DadosPagamentos"));
    const QString nNF = dados_.Valor(QStringLiteral("nNF"));
    const bool porDetalhe = PagamentosPorDetalhe();
    const QString caminhoPag = QStringLiteral("//*[local-name()=\"infNFe\"]/*[local-name()=\"pag\"]");
    const QStringList pagamentos =
        gov::XPathLista(infNFe, porDetalhe ? caminhoPag + QStringLiteral("/*[local-name()=\"detPag\"]") : caminhoPag);
    const QStringList pag = gov::XPathLista(infNFe, caminhoPag);
    // Brings a parameter value to two decimals with a comma, taking either a dot or a comma as the
    // decimal mark: "10.5" and "10,5" both give "10,50". Grouped values are not expected here.
    auto duasCasas = [](const QString &texto) {
        QString x = texto;
        x.replace(QLatin1Char('.'), QLatin1Char(','));
        return QLocale::c().toString(NumeroBr(x), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    };
    // Declared outside the loop, so a change or received amount found for one payment carries over
    // to the following rows of the same note.
    QString troco, recebido;
    for (const QString &p : pagamentos) {
        t.AcrescentarDaNota(nNF);
        t.Definir(QStringLiteral("formaPagamento"), ValorEm(p, QStringLiteral("tPag")));
        t.Definir(QStringLiteral("valorPago"), FormatarValorDanfce(ValorEm(p, QStringLiteral("vPag"))));
        // Limits the CNPJ, brand and authorization lookups to the card block; a payment without
        // one leaves the three columns blank.
        const QString card = Entre(p, QStringLiteral("<card>"), QStringLiteral("</card>"));
        t.Definir(QStringLiteral("cnpj"), ValorEm(card, QStringLiteral("CNPJ")));
        t.Definir(QStringLiteral("bandeira"), ValorEm(card, QStringLiteral("tBand")));
        t.Definir(QStringLiteral("cAut"), ValorEm(card, QStringLiteral("cAut")));
        // Skips the lookups when the parameter text was empty, which the split in CarregarDados
        // leaves as a single empty item.
        if (!(avancados_.size() == 1 && avancados_.first().isEmpty())) {
            if (const QString v = Parametro(QStringLiteral("VALORTROCO")); !v.isEmpty())
                troco = duasCasas(v);
            if (const QString v = Parametro(QStringLiteral("VALORRECEBIDO")); !v.isEmpty())
                recebido = duasCasas(v);
        }
        // With detail rows the change sits in the enclosing pag and not in the detPag, so it is
        // read from there and repeated on each row.
        const QString vTroco =
            ValorEm(porDetalhe ? (pag.isEmpty() ? QString() : pag.first()) : p, QStringLiteral("vTroco"));
        // The change in the XML takes precedence over the VALORTROCO parameter, so this test has
        // to come after the parameters.
        if (!vTroco.isEmpty())
            troco = vTroco;
        // A missing change prints as "0,00", while a missing received amount stays blank.
        t.Definir(QStringLiteral("valorTroco"), FormatarValorDanfce(troco.isEmpty() ? QStringLiteral("0.00") : troco));
        t.Definir(QStringLiteral("valorRecebido"), FormatarValorDanfce(recebido));
    }
}

void TnfcNFCeDanfceDados::PreencherCobranca()
{
    LinhasDosBlocos(Tabela(QStringLiteral("DadosCobranca")), "cobr", "dup", [this](TnfcDanfceTabela &t, const QString &dup) {
        t.Definir(QStringLiteral("NumDuplicata"), ValorEm(dup, QStringLiteral("nDup")));
        const QString venc = ValorEm(dup, QStringLiteral("dVenc"));
        // Rearranges a year-month-day text by position: the day is at 8, the month at 5 and the
        // year at 0, giving day/month/year.
        t.Definir(QStringLiteral("DtVencimento"), venc.mid(8, 2) + QLatin1Char('/') + venc.mid(5, 2) +
                                                      QLatin1Char('/') + venc.mid(0, 4));
        t.Definir(QStringLiteral("ValorDuplicata"), FormatarValorDanfce(ValorEm(dup, QStringLiteral("vDup"))));
    });
}

// Fills the row that the caller has just added to "InfAdicObsFisco".
void TnfcNFCeDanfceDados::PreencherLinhaObsCont(const QString &obsCont)
{
    TnfcDanfceTabela &t = Tabela(QStringLiteral("InfAdicObsFisco"));
    static const QRegularExpression campo(QStringLiteral("xCampo=\"([^\"]*)\""));
    t.Definir(QStringLiteral("InfAdicObsFiscoTexto"), ValorEm(obsCont, QStringLiteral("xTexto")));
    // xCampo is an attribute, so it is read by expression and its entities are decoded here;
    // ValorEm does that for the text above.
    t.Definir(QStringLiteral("InfAdicObsFiscoCampo"), DecodificarEntidades(campo.match(obsCont).captured(1)));
}

// Writes the named tables as a JSON array in the order given. Values go out as strings with their
// column size; an unknown name raises the error from Tabela.
QString TnfcNFCeDanfceDados::GerarJsonDados(const QStringList &tabelas) const
{
    // The lambda receives itself as an argument so that it can call itself for the detail rows.
    auto linhaJson = [this](const TnfcDanfceTabela &t, int linha, auto &&self) -> QJsonArray {
        QJsonArray campos;
        for (const auto &c : t.Campos())
            campos.append(QJsonObject{{"Name", c.Nome},
                                      {"Value", t.Valor(linha, c.Nome)},
                                      {"Size", c.Tamanho},
                                      {"Type", "string"}});
        // Compares addresses, not names: only the note table gets nested datasets. A detail row
        // fails this test, which ends the recursion after one level.
        if (&t == &dados_) {
            const QString nNF = t.Valor(linha, QStringLiteral("nNF"));
            for (const QString &nome : Detalhes()) {
                const TnfcDanfceTabela &det = Tabela(nome);
                QJsonArray itens;
                // Picks the rows by nNF, so notes sharing a number in one load would each show the
                // detail rows of both.
                for (int l : det.LinhasDaNota(nNF))
                    itens.append(self(det, l, self));
                campos.append(QJsonObject{{"Name", nome},
                                          {"Items", itens},
                                          {"Type", "dataset"},
                                          {"IndexFieldNames", "nNF"},
                                          {"MasterFields", "nNF"}});
            }
        }
        return campos;
    };
    QJsonArray raiz;
    for (const QString &nome : tabelas) {
        // Detail tables are already nested under "Dados", so they are not repeated at the top
        // level; they appear there only when "Dados" was not asked for.
        if (Detalhes().contains(nome) && tabelas.contains(QStringLiteral("Dados")))
            continue;
        const TnfcDanfceTabela &t = Tabela(nome);
        QJsonArray itens;
        for (int l = 0; l < t.RecordCount(); ++l)
            itens.append(linhaJson(t, l, linhaJson));
        raiz.append(QJsonObject{{"Name", nome}, {"Items", itens}});
    }
    // No tables give an empty text instead of an empty JSON array.
    if (raiz.isEmpty())
        return {};
    return QString::fromUtf8(QJsonDocument(raiz).toJson(QJsonDocument::Indented));
}

// ---- the versions ----

void TnfcNFCeDanfceDados202::ValidarXml()
{
    // A plain text search: one occurrence anywhere in the XML satisfies it, even when there are
    // several notes.
    if (!Xml.contains(QLatin1String("Signature")))
        Falha(QStringLiteral("A Nota não possui Assinatura"));
}

// Shifts the operation type for this version's layout: tpNF "0" becomes "1" and "1" becomes "2".
// Any other value keeps what the inherited step wrote.
void TnfcNFCeDanfceDados202::PreencherIdentificacao()
{
    TnfcNFCeDanfceDados::PreencherIdentificacao();
    const QString tpNF = ExtrairValorTag(QStringLiteral("tpNF"), Entre(nota_, QStringLiteral("<ide>"), QStringLiteral("</ide>")));
    if (tpNF == QLatin1String("0"))
        dados_.Definir(QStringLiteral("nTpNF"), QStringLiteral("1"));
    else if (tpNF == QLatin1String("1"))
        dados_.Definir(QStringLiteral("nTpNF"), QStringLiteral("2"));
}

void TnfcNFCeDanfceDados202::PreencherTransporte()
{
    TnfcNFCeDanfceDados::PreencherTransporte();
    dados_.Definir(QStringLiteral("TraModFrete"),
                   ExtrairValorTag(QStringLiteral("modFrete"),
                                   Entre(nota_, QStringLiteral("<transp>"), QStringLiteral("</transp>"))));
}

// Gives one emission type for the whole XML, not one per note. Missing or non-numeric text raises
// an error, so callers can use the number directly.
int TnfcNFCeDanfceDados30::TipoEmissao()
{
    const QString t = ExtrairValorTag(QStringLiteral("tpEmis"), Xml);
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    if (!ok)
        Falha(QStringLiteral("'%1' não é um tipo de emissão válido.").arg(t));
    return v;
}

// Replaces the signature check of the 2.02 class instead of adding to it. Types 1 and 3 need an
// authorized protocol for each note; the other types pass without a check.
void TnfcNFCeDanfceDados30::ValidarXml()
{
    const int tipo = TipoEmissao();
    if (tipo != 1 && tipo != 3)
        return;
    const QStringList procs = gov::XPathLista(Xml, QStringLiteral("//nfe:nfeProc"), {kNsNFe});
    const int n = QuantidadeNotas();
    for (int i = 0; i < n; ++i) {
        // A note without its own nfeProc gives an empty text here and so fails the protNFe test,
        // which covers the case of fewer protocols than notes.
        const QString proc = i < procs.size() ? procs.at(i) : QString();
        if (!proc.contains(QLatin1String("protNFe")))
            Falha(QStringLiteral("O Xml não é válido para impressão em modo Normal / SCAN"));
        if (ExtrairValorTag(QStringLiteral("cStat"), proc) != QLatin1String("100"))
            Falha(QStringLiteral("Danfce não autorizada para Impressão."));
        if (ExtrairValorTag(QStringLiteral("nProt"), proc).isEmpty())
            Falha(QStringLiteral("Número de Protocolo não encontrado."));
    }
}

void TnfcNFCeDanfceDados30::PreencherIdentificacao()
{
    TnfcNFCeDanfceDados202::PreencherIdentificacao();
    // Undoes the shift made by the 2.02 step just called: tpNF "1", stored there as "2", goes back
    // to "1".
    dados_.Definir(QStringLiteral("nTpNF"), Valor(QStringLiteral("ide"), QStringLiteral("tpNF")));
    const QString tpEmis = ExtrairValorTag(QStringLiteral("tpEmis"), nota_);
    if (tpEmis == QLatin1String("1") || tpEmis == QLatin1String("3") || tpEmis == QLatin1String("9")) {
        dados_.Definir(QStringLiteral("nProt"), ExtrairValorTag(QStringLiteral("nProt"), nota_));
        dados_.Definir(QStringLiteral("dhRecbto"), ExtrairValorTag(QStringLiteral("dhRecbto"), nota_));
    } else if (tpEmis == QLatin1String("2") || tpEmis == QLatin1String("5")) {
        dados_.Definir(QStringLiteral("nProt"), QString());
        dados_.Definir(QStringLiteral("dhRecbto"), QString());
    } else if (tpEmis == QLatin1String("4")) {
        // The number comes from TextoDaNota when the XML carries it and otherwise has to be set
        // before the load; it goes to its own column, while the time shares dhRecbto.
        if (ProtocoloEPEC.isEmpty())
            Falha(QStringLiteral("Protocolo de EPEC não foi informado"));
        dados_.Definir(QStringLiteral("nProtEpec"), ProtocoloEPEC);
        dados_.Definir(QStringLiteral("dhRecbto"), DataHoraEPEC);
    }
}

// Adds the second bar code, for emission types 2 and 5 only. It reads columns of the current row,
// so the recipient and the identification must be filled beforehand.
void TnfcNFCeDanfceDados30::PreencherCodigoBarras()
{
    TnfcNFCeDanfceDados202::PreencherCodigoBarras();
    const QString tpEmis = dados_.Valor(QStringLiteral("tpEmis"));
    if (tpEmis != QLatin1String("2") && tpEmis != QLatin1String("5"))
        return;
    // Yields "2" when the tag reads exactly "0.00" and "1" otherwise, so a missing tag also counts
    // as "1".
    auto flag = [this](const char *tag) {
        return ExtrairValorTag(QLatin1String(tag), nota_) == QLatin1String("0.00") ? QStringLiteral("2")
                                                                                   : QStringLiteral("1");
    };
    // The parts are brought to their bar code form first: an 11-digit CPF is padded to 14 with
    // three zeros, and a total of "1234.56" loses its dot and becomes "123456".
    dados_.Definir(QStringLiteral("CodBarraDadosNFe"),
                   GerarCodBarraDadosNFe(CodigoUF(dados_.Valor(QStringLiteral("DestUF"))), tpEmis,
                                         gov::ZerosEsquerda(dados_.Valor(QStringLiteral("DestCNPJ")), 14),
                                         ExtrairValorTag(QStringLiteral("vNF"), nota_).remove(QLatin1Char('.')),
                                         flag("vBC"), flag("vBCST"),
                                         ExtrairValorTag(QStringLiteral("dEmi"), nota_).mid(8, 2)));
}

void TnfcNFCeDanfceDados40::PreencherIdentificacao()
{
    TnfcNFCeDanfceDados30::PreencherIdentificacao();
    dados_.Definir(QStringLiteral("hSaida"), ExtrairValorTag(QStringLiteral("hSaiEnt"), Xml));
    if (TipoEmissao() > 1) {
        const QString just = ExtrairValorTag(QStringLiteral("xJust"), Xml);
        // Appends the justification in brackets to the phrase that the base step stored, so that
        // step must have run. Passing both values to one arg call keeps a percent sign in the
        // first from being taken as a placeholder.
        dados_.Definir(QStringLiteral("FraseContingencia"),
                       QStringLiteral("%1 [%2]").arg(dados_.Valor(QStringLiteral("FraseContingencia")), just));
        dados_.Definir(QStringLiteral("dhContingencia"), ExtrairValorTag(QStringLiteral("dhCont"), Xml));
        dados_.Definir(QStringLiteral("JustContingencia"), just);
    }
}

// Corrects ItemCST after the inherited step has filled it from the first lookup in the whole item.
void TnfcNFCeDanfceDados40::PreencherItem(const QString &det, const QString &nItem)
{
    TnfcNFCeDanfceDados30::PreencherItem(det, nItem);
    TnfcDanfceTabela &t = Tabela(QStringLiteral("DadosItens"));
    // Items under CSOSN have no CST in their ICMS group, so a CST found in the item belongs to
    // another tax; the CSOSN takes its place.
    const QString csosn = ValorEm(det, QStringLiteral("CSOSN"));
    if (!csosn.isEmpty())
        t.Definir(QStringLiteral("ItemCST"), csosn);
    // Comes last so that it wins: a service item carries no ICMS code, and the column is cleared.
    if (det.contains(QLatin1String("<ISSQN>")))
        t.Definir(QStringLiteral("ItemCST"), QString());
}

// Adds the printed description of the freight mode, built from the column the inherited step has
// filled: "9" gives "9-Sem Frete". A code outside the table leaves the description blank.
void TnfcNFCeDanfceDados40::PreencherTransporte()
{
    TnfcNFCeDanfceDados30::PreencherTransporte();
    const QString mod = dados_.Valor(QStringLiteral("TraModFrete"));
    static const std::pair<const char *, const char *> nomes[] = {
        {"0", "-Emitente"}, {"1", "-Dest/Rem"}, {"2", "-Terceiros"}, {"9", "-Sem Frete"}};
    QString desc;
    for (const auto &[codigo, texto] : nomes)
        if (mod == QLatin1String(codigo))
            desc = mod + QLatin1String(texto);
    dados_.Definir(QStringLiteral("TraDescMod"), desc);
}

void TnfcNFCeDanfceDados60::PreencherIdentificacao()
{
    TnfcNFCeDanfceDados50::PreencherIdentificacao();
    // The address is read without ValorEm, so its entities are decoded here; otherwise ampersands
    // between its parameters would print in escaped form.
    dados_.Definir(QStringLiteral("URLChave"), DecodificarEntidades(ExtrairValorTag(QStringLiteral("urlChave"), Xml)));
}


} // namespace nfc
