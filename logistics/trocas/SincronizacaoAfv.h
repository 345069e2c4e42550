// The exchange run with the sales-force application: the export packs each
// chosen salesperson's files into EXPORTAR.zip and uploads it into his
// "import" folder on the exchange FTP server; the import fetches every
// package the application left in each salesperson's "export" folder (on
// FTP, or in the shared on-line folder with SyncAFVLocal), imports its
// customers, orders and visits, files a copy as imported or failed and
// removes it from its source.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The branch that talks to the application: the first (lowest code) whose
// CNPJ is the setting AtCnpjAfv.
struct FilialAfv
{
    int codigo = 0;
    QString fantasia;
    QString cnpj;
};
// False when no branch has that CNPJ.
bool FilialComunicacaoAfv(FilialAfv &filial);
// code + "." + trade name + " - " + CNPJ
QString TituloFilialAfv(const FilialAfv &filial);
// "clientes/marbo/" followed by the CNPJ digits.
QString RaizFtpAfv(const FilialAfv &filial);

// The salespeople who use the application, "name - code", sorted.
QStringList VendedoresAfv();
// The code of such an entry: its text after the last " - ".
QString CodigoVendedorAfv(const QString &entrada);

struct VendedorAfv
{
    QString entrada;        // "name - code"
    bool marcado = false;   // exported; every listed one is imported
};

struct OpcoesSincronizacaoAfv
{
    bool exportar = false;
    bool importar = false;
    bool estoquePositivo = false;
    QString mensagem;       // sent as mensagem.txt when not empty
    QList<VendedorAfv> vendedores;
};

// The summary of an import run, in the program folder.
QString ArquivoResumoAfv();

class SincronizacaoAfv
{
public:
    // Each step of the run as one line of the screen's log.
    std::function<void(const QString &)> log;

    // The whole run; the FTP connection is closed at the end, also when a
    // step stops it (a failing customer or visit line, an SQL failure, an
    // invalid UnificaEstoqueFilial).
    void Executa(const OpcoesSincronizacaoAfv &opcoes, const FilialAfv &filial);

    // After an import: the summary written to ArquivoResumoAfv().
    const QStringList &Resumo() const { return resumo_; }

private:
    void exporta(const OpcoesSincronizacaoAfv &opcoes, const QString &raiz, bool conectado);
    void importa(const OpcoesSincronizacaoAfv &opcoes, const QString &raiz, bool conectado);
    void importaPacote(const QString &codigo, const QString &pacote, const QString &origem, bool local);
    void escreve(const QString &texto) const;

    QStringList resumo_;
    QString ultimoCliente_;
};
