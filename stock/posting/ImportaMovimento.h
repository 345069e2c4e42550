// The imports that fill the item list of an internal movement from other
// documents and files (an exchange package, a movement of another branch,
// another movement, a CSV file, a purchase, a purchase order, the items sold
// by a branch), the exchange files they read and write, and the check of
// imported exit items against the balances. Each import reads its source
// in one transaction and gives the whole list or nothing: a bad line or a
// missing product stops it with the line (or item) number in the message.
#pragma once

#include "stock/posting/MovInterna.h"

#include "frame/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

// What the imports need of the movement type being entered.
struct tEst_TipoMovInterna
{
    int codigo = 0;
    QString nome;
    QString movto;                // "E" entry, "S" exit
    bool precoCadastro = false;   // IMPORTPRECOCADASTRO: the register's sale price
    bool vinculoSaida = false;    // VINCULOSAIDA: items only from options 1 and 2
    bool exigeOrigem = false;     // MOVENTPREREQ
    bool bloqSemEst = false;      // BLOQSEMEST
    bool existe = false;
    bool saida() const { return movto == QLatin1String("S"); }
};
tEst_TipoMovInterna est_TipoMovInterna(int codigo);

// One row for the entry's item grid.
struct tEst_ItemImportado
{
    int codigo = 0;
    QString nome, un;
    Currency quant;
    int grade = 0, cor = 0, lote = 0;
    QString nomeGrade, nomeCor, textoLote;
    Currency unitario;
    Currency subtotal;
    int codUser = 0;              // 0: no user columns
    QString nomeUser;
    QDateTime hora;
    QString pontoEstoque, destino;
};

// The result of an import, as the entry applies it.
struct tEst_Importacao
{
    QList<tEst_ItemImportado> itens;
    bool limpaGrade = true;       // the grid is emptied before the rows go in
    bool verificaSaldos = true;   // the import flag: exit rows checked at save
    bool atendeOrigem = false;    // satisfies the type's origin-document requirement
    bool bloqueiaItens = false;   // item editing is disabled afterwards
    bool temObs = false;
    QString obs;
    int filial = 0;               // branch of origin/destination (0: leave it)
    int origem = 0;               // codOrigem (the origin is closed on save)
    int pedido = 0;               // NPEDIDO
    bool temTotal = false;
    Currency total;
};

// ---- the movement exchange package ("MOVIMENTO_" + 10 digits + ".EXP") ------
QString est_NomePacoteMovimento(int codigo);
// Writes the package of movement `codigo` into `pasta` and tells the user the
// result; the package's path, empty when it was not written.
QString est_ExportaMovInterna(int codigo, const QString &pasta);
// Option 1. `arquivo` is unpacked (checked: no entry lands outside the
// temporary folder). The grid is not cleared; OBS and CODFIL come along.
bool est_ImportaPacoteMovimento(const QString &arquivo, const tEst_TipoMovInterna &tipo, tEst_Importacao &r);

// ---- a movement of another branch (option 2) and another movement (3) ---------
// The checks of a movement offered by another branch: it exists, it is in
// transit, it was issued by another branch and is not directed to a third
// one (each refusal is a message and a silent abort).
void est_ValidaMovimentoOutraFilial(int numero);
bool est_ImportaMovimentoFilial(int numero, const tEst_TipoMovInterna &tipo, tEst_Importacao &r);
bool est_ImportaOutraMovInterna(int numero, const tEst_TipoMovInterna &tipo, const QString &pontoEstoque,
                                const QString &destino, tEst_Importacao &r);

// ---- other sources ----------------------------------------------------------------
bool est_ImportaItensVendidos(int filial, const QDate &inicio, const QDate &fim, tEst_Importacao &r);
// First line a header; then code;quantity;unit value. Codes not registered are skipped.
bool est_ImportaCsv(const QString &arquivo, const tEst_TipoMovInterna &tipo, tEst_Importacao &r);
bool est_ImportaCompra(int compra, const tEst_TipoMovInterna &tipo, tEst_Importacao &r);
// The pending quantities of a purchase order (ordered × packing factor −
// received by closed purchases and by movements linked to the order).
bool est_ImportaPedidoCompra(int pedido, tEst_Importacao &r);

// ---- the supplier's order request (".REQ" by FTP) ------------------------------------
// The product association dialog of the purchasing screens: given the
// person and the request's lines, writes "imptemp.txt" in the temporary
// folder (own code;name;quantity;unit value); false when abandoned.
using AssociacaoProdutos = std::function<bool(int pessoa, const QStringList &linhas)>;
void SetAssociacaoProdutos(AssociacaoProdutos associa);
// What the request needs before its number is asked: the integration
// CNPJ (SincCgcOrigem), the person and the movement type.
void est_ValidaPedidoFornecedor(int pessoa, const tEst_TipoMovInterna &tipo);
// Fetches prefix + CPF/CNPJ digits + "_" + number (digits only) + ".REQ"
// from the FTP folder of SincCgcOrigem and brings its lines as the
// association dialog links them ("pedatacado" for an entry type, "pedcompra"
// for an exit type).
bool est_ImportaPedidoFornecedorNumero(int pessoa, const tEst_TipoMovInterna &tipo, QString numero, tEst_Importacao &r);
// The rows of "imptemp.txt" (deleted afterwards).
bool est_LeItensAssociados(const QString &arquivo, const tEst_TipoMovInterna &tipo, tEst_Importacao &r);

// ---- the branch exchange item file ("movint.txt") ---------------------------------
struct tItens
{
    int codigo = 0, grade = 0, cor = 0;
    Currency unitario, quant, subtotal;
    QString nome, nomeGrade, nomeCor;
};
// Writes "movint.txt" in the temporary folder for an exit movement; its path.
QString est_GeraArquivoMovimentoFilial(int codigo);
// The name the file is sent under.
QString est_NomeEnvioMovimentoFilial(int codigo);
QList<tItens> est_LeArquivoMovimentoFilial(const QString &arquivo);
// Writes the file and sends it under its name to "clientes/" + SincCgcOrigem
// digits + "/movint"; true when sent.
bool est_EnviaMovimentoFilial(int codigo);

// ---- the check of imported exit rows against the balances -------------------------
// The movement entry's check (est_ValidaItemImportacao of the movement) for
// a type: it blocks when the type is an exit with BLOQSEMEST on; the store
// ("Loja") or the deposit ("Depósito") as `estoque` says.
QList<tEst_ItemVerificado> est_ValidaItemImportacao(const tEst_TipoMovInterna &tipo, const QList<tEst_ItemVerificado> &linhas,
                                                    const QString &estoque);
