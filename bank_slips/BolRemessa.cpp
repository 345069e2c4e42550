/*
 * Turns a batch of titles into a bank's remittance file and a return file back into titles,
 * leaving the records themselves to the bank class. Writing checks the titles first, takes the
 * bank from the first title, lets its class fill a list of lines and then saves them in one go.
 * Reading works the other way: the length of the first line gives the layout, a fixed position in
 * it the bank code, and the class made for that code fills Titulos. Faults found here are thrown
 * as EBolErro, while a false result means that no file was made or that there was too little to
 * read.
 */
#include "bank_slips/BolRemessa.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "bank_slips/BolBancoClasse.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolCnab.h"
#include "bank_slips/BolCalculo.h"

#include <QHash>
#include <algorithm>

TBolTitulo &TBolTituloList::GetTitulo(int indice)
{
    // The index is tested while still signed, so -1 is caught here and cannot turn into a huge
    // position in the cast below.
    if (indice < 0 || indice >= Count())
        throw EBolErro(QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice));
    return *m_titulos[size_t(indice)];
}

const TBolTitulo &TBolTituloList::GetTitulo(int indice) const
{
    // The cast lets both overloads share one range check; it holds only while the other overload
    // changes nothing in the list.
    return const_cast<TBolTituloList *>(this)->GetTitulo(indice);
}

TBolTitulo &TBolTituloList::IncluirCopia(const TBolTitulo &titulo)
{
    // Each title has its own heap object, so a reference handed out earlier stays good when the
    // vector grows; it ends with Clear or with the list.
    auto copia = std::make_unique<TBolTitulo>();
    copia->Assign(titulo);
    m_titulos.push_back(std::move(copia));
    return *m_titulos.back();
}

TBolRemessa::TBolRemessa(QObject *owner) : QObject(owner) {}

namespace {

// Parted by single blanks because the state check splits on them and compares whole items.
const QString kUFs = QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO");

// The texts go in through one arg call, so a "%2" inside a title's identification is not taken for
// a place to fill.
[[noreturn]] void falharCampo(const TBolTitulo &t, int indice, const char *campo, const QString &motivo)
{
    throw EBolErro(QStringLiteral("%1, campo %2: %3; o arquivo remessa não foi gerado")
                       .arg(IdentificacaoTitulo(t, indice), QString::fromLatin1(campo), motivo));
}

} // namespace

bool CPFouCNPJValido(const QString &texto)
{
    QString d;
    for (QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            d += c;
        else if (c != u'.' && c != u'-' && c != u'/' && c != u' ')
            return false;
    }
    // The length test runs first, so front() is not reached with an empty text. Equal digits need
    // their own test because a number such as 111.111.111-11 has check digits that work out.
    if ((d.size() != 11 && d.size() != 14) || d.count(d.front()) == d.size())
        return false;
    // CPF: weights 2 to 10 and 2 to 11 from the right; CNPJ: 2 to 9 repeated.
    const int base = d.size() == 11 ? 11 : 9;
    // The second check digit is computed over the first one too. A CPF passes 9 digits with base
    // 11, then 10 digits with base 12; a CNPJ passes 12 and then 13 digits, both with base 9.
    const QString primeiro = Modulo11(d.left(d.size() - 2), base);
    return primeiro == d.at(d.size() - 2) && Modulo11(d.left(d.size() - 1), base + (d.size() == 11 ? 1 : 0)) == d.back();
}

// Stops at the first fault and changes no title. The value check stands before the test of the
// command, so it also covers titles that are skipped for the payer checks.
void ConferirTitulosRemessa(const TBolTituloList &titulos)
{
    QHash<QString, int> registrados;
    for (int i = 0; i < titulos.Count(); ++i) {
        const TBolTitulo &t = titulos.GetTitulo(i);
        // A negative value would reach the file as "-000000000100".
        if (t.ValorDocumento < TBolMoeda())
            FalharValorDocumento(t.ValorDocumento);
        // Other commands name a title the bank already holds; the payer
        // and a fresh nosso número matter where one is registered.
        if (t.TipoOcorrencia != toRemessaRegistrar)
            continue;
        // An empty one is the bank's to number (bank 001 writes zeros).
        const QString nosso = t.NossoNumero.trimmed();
        // Looked up before the title itself is inserted, or it would find itself. The stored index
        // counts from 0 and the message from 1: a repeat of the title at index 0 is reported as
        // title 1.
        const auto repetido = registrados.constFind(nosso);
        if (!nosso.isEmpty() && repetido != registrados.cend())
            falharCampo(t, i, "NossoNumero", QStringLiteral("o nosso número %1 já é o do título %2").arg(nosso).arg(repetido.value() + 1));
        registrados.insert(nosso, i);

        const TBolPessoa &s = t.Sacado;
        const QString documento = s.NumeroCPFCGC.trimmed();
        if (documento.isEmpty())
            falharCampo(t, i, "Sacado.NumeroCPFCGC", QStringLiteral("CPF ou CNPJ do sacado não informado"));
        if (!CPFouCNPJValido(documento))
            falharCampo(t, i, "Sacado.NumeroCPFCGC", QStringLiteral("%1 não é um CPF ou CNPJ válido").arg(documento));
        const TBolEndereco &e = s.Endereco;
        // Any one of street, number or complement is enough; only when all three are blank does
        // the address count as absent.
        if ((e.Rua + e.Numero + e.Complemento).trimmed().isEmpty())
            falharCampo(t, i, "Sacado.Endereco.Rua", QStringLiteral("endereço do sacado não informado"));
        const QString cep = e.CEP.trimmed();
        if (cep.isEmpty())
            falharCampo(t, i, "Sacado.Endereco.CEP", QStringLiteral("CEP do sacado não informado"));
        // Only bare digits pass: "12345678" is accepted, while "12345-678" has 9 characters and is
        // refused.
        if (cep.size() != 8 || std::any_of(cep.cbegin(), cep.cend(), [](QChar c) { return c < u'0' || c > u'9'; }))
            falharCampo(t, i, "Sacado.Endereco.CEP", QStringLiteral("%1 não é um CEP de 8 dígitos").arg(cep));
        if (e.Cidade.trimmed().isEmpty())
            falharCampo(t, i, "Sacado.Endereco.Cidade", QStringLiteral("cidade do sacado não informada"));
        // Capitals are made for the comparison only, so "sp" passes and the title keeps its own
        // spelling.
        const QString uf = e.Estado.trimmed().toUpper();
        if (uf.isEmpty())
            falharCampo(t, i, "Sacado.Endereco.Estado", QStringLiteral("UF do sacado não informada"));
        if (uf.size() != 2 || !kUFs.split(u' ').contains(uf))
            falharCampo(t, i, "Sacado.Endereco.Estado", QStringLiteral("%1 não é uma UF").arg(e.Estado.trimmed()));
    }
}

bool TBolRemessa::GerarRemessa()
{
    if (Titulos.Vazia())
        throw EBolErro(QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    ConferirTitulosRemessa(Titulos);
    QStringList linhas;
    // A test remittance stays one. Any other type, such as the default tmRetorno or the one
    // LerRetorno leaves behind, becomes tmRemessa before the bank class receives this object.
    if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
        TipoMovimento = tmRemessa;
    // The first title's bank decides for the whole batch.
    auto classe = BolBancoDoTitulo(Titulos.GetTitulo(0), QString::fromUtf8(BolMensagens::RemessaRetornoIndisponivel));
    ExigirOperacao(*classe, TBolOperacao::GerarRemessa, CodigoBancoBusca(Titulos.GetTitulo(0).Cedente.ContaBancaria.Banco.Codigo()),
                   QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível"));
    const bool gerar = classe->GerarRemessa(*this, linhas);
    if (gerar) {
        // Written aside and renamed at the end, so a failed write leaves no
        // half file under the bank's name.
        QSaveFile arquivo(NomeArquivo);
        // The chain stops at the first step that fails. Without a successful commit the temporary
        // file is dropped, and an older file of that name stays as it was.
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(LinhasParaArquivo(linhas)) < 0 || !arquivo.commit())
            throw EBolErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(NomeArquivo, arquivo.errorString()));
    }
    return gerar;
}

bool TBolRemessa::LerRetorno()
{
    // Emptied before anything can fail, so neither a false result nor an exception leaves titles
    // of an earlier reading.
    Titulos.Clear();
    QFile arquivo(NomeArquivo);
    if (!QFileInfo(NomeArquivo).isFile())
        throw EBolErro(QStringLiteral("O arquivo %1 não foi localizado").arg(NomeArquivo));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EBolErro(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(NomeArquivo, arquivo.errorString()));
    QStringList linhas = LinhasDeArquivo(arquivo.readAll());
    // Only empty lines at the end are dropped; one in the middle stays and fails the length check
    // below.
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    if (linhas.size() < 3)
        return false;

    const QString &primeira = linhas.first();
    QString codigo;
    if (primeira.size() == 240) {
        LayoutArquivo = laCNAB240;
        // mid counts from 0, so this is position 143 of the record.
        if (primeira.mid(142, 1) != QLatin1String("2"))
            throw EBolErro(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
        codigo = primeira.left(3);
    } else if (primeira.size() == 400) {
        LayoutArquivo = laCNAB400;
        // The title is accepted with and without the cedilla.
        if (!primeira.startsWith(QLatin1String("02RETORNO01COBRANCA")) && !primeira.startsWith(QStringLiteral("02RETORNO01COBRANÇA"))
            && primeira.left(26).trimmed() != QLatin1String("02RETORNO04EMPRESTIMO"))
            throw EBolErro(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"));
        codigo = primeira.mid(76, 3);
    } else {
        LayoutArquivo = laOutro;
        throw EBolErro(NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    }
    // A record of another length (a lost or doubled character) would be
    // read by position as if nothing were wrong, every later field shifted:
    // the whole file is refused before any bank reads a title from it.
    const qsizetype tamanho = primeira.size();
    for (qsizetype i = 1; i < linhas.size(); ++i)
        if (linhas.at(i).size() != tamanho)
            throw EBolErro(QStringLiteral("Linha %1: o registro tem %2 posições, e não %3 como os do layout CNAB%3; o arquivo de retorno está danificado e não foi lido")
                               .arg(i + 1)
                               .arg(linhas.at(i).size())
                               .arg(tamanho));
    TipoMovimento = tmRetorno;

    // The code stays text, so its leading zeros survive: "001" asks for "TBolBanco001".
    auto classe = TBolRegistroBancos::Criar(QStringLiteral("TBolBanco") + codigo);
    if (!classe)
        throw EBolErro(QString::fromUtf8(BolMensagens::RemessaRetornoIndisponivel).arg(codigo));
    ExigirOperacao(*classe, TBolOperacao::LerRetorno, codigo,
                   QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível"));
    try {
        classe->LerRetorno(*this, linhas);
    } catch (...) {
        // A file refused half-way hands on no title.
        Titulos.Clear();
        // A bare throw passes on the original exception with its own type.
        throw;
    }
    return true;
}
