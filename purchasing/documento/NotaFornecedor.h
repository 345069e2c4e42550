// The supplier's NF-e as goods receipt takes it: the note file checked
// before anything is read (size, nesting, comments, declarations, layout,
// protocol, signature and the signer's certificate), its header and items
// read from the parsed infNFe element (the part the signature covers), the items'
// links to products (`estcod` codes and the per-note rows of
// SYS_REFPRODCOMPRA), the supplier found by CNPJ or registered from the
// note, and the receipt filled from the note.
#pragma once

#include "purchasing/documento/Recebimento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// Files above this size are refused before they are read.
inline constexpr qint64 kTamanhoMaximoXmlCompra = 20 * 1024 * 1024;

// The setting that names a folder of trusted certificates (PEM or DER files)
// the import trusts besides the ICP-Brasil roots and intermediates the
// program carries; empty (the default) trusts those alone.
inline constexpr char kConfigRaizesNFe[] = "Compra_CertificadosRaiz";

struct tNotaFornecedor
{
    QString arquivo;
    QString chave;            // the protocol's access key
    bool daPagina = false;    // built from the portal's page: no signature
    QString situacao;         // what was checked, for the status line
};

// Checks the file and loads it as the note the readers below take. Refuses,
// with the reason: a file above the size limit, elements nested deeper than
// the layout (found by a streaming pass before any tree is built), comments
// inside the document, a document type or entity declaration, a file that
// is not well-formed XML, no protNFe ("Xml não possui protocolo."), an empty
// key ("Essa nota não está protocolada. Para sua segurança"), and, for a
// supplier's file, a document outside the procNFe 4.00 layout of the package
// in force on its emission date (PacotesNFe.h), a protocol of another key, a
// status other than 100 or 150, a digest other than the signature's, a
// signature that does not verify over infNFe, a signing certificate of
// another CNPJ than the emitter's (its first 8 digits for a branch) or whose
// chain does not lead, valid at the emission, to a root of ICP-Brasil or of
// the folder of kConfigRaizesNFe (the message names its issuer); then items
// without a valid, unique nItem. A note converted from the portal's page
// (`daPagina`) has no signature: its protocol key must still be the note's.
tNotaFornecedor CarregaNotaFornecedor(const QString &arquivo, bool daPagina = false);

// The protocol, signature and certificate checks alone, on a document in
// memory: the reason it is refused, empty when it passes.
QString ConfereNotaAutorizada(const QByteArray &xml, bool daPagina, QString *chave = nullptr);

// Parses a note (nfeProc or NFe) into the readers below without the
// protocol checks: values then come from its NFe/infNFe element only, items
// from its det elements. The reason it cannot, empty when loaded.
QString CarregaDocumentoNota(const QByteArray &xml);

// --- the note as the import screen shows it ----------------------------------------

struct tCabecalhoNotaFornecedor
{
    QString numero;           // at most the last 9 digits
    QString natureza, emissao, valor, emissor, cnpj, ie, endereco;
};
tCabecalhoNotaFornecedor LeCabecalhoNotaFornecedor();

struct tItemNotaFornecedor
{
    int nItem = 0;            // the item number in the note
    QString seq;              // "001"
    QString cProd, barras, xProd, ncm, cest, genero;
    int codprod = 0;          // linked product, 0 when none
    QString associado;        // code + "." + name
    QString vinculo;          // "EAN", "Manual" or empty
};
// The items of the note, by ascending item number.
QList<tItemNotaFornecedor> LeItensNotaFornecedor();

// cEAN as the grid shows it: "SEM GTIN" and zeros give an empty text,
// leading zeros dropped.
QString BarrasDoItemNota(const QString &cEan);
// "F" + supplier + "|" + the supplier's item code.
QString CodigoVinculoFornecedor(int fornec, const QString &cProd);
// Finds the link of an item: its barcode ("EAN") or the supplier link code
// ("Manual") in estcod; the code that sorts first wins.
void ClassificaItemNota(int fornec, tItemNotaFornecedor &item);

// The recipient information when the note is addressed to another firm,
// empty when it is this firm's.
QString MensagemDestinatarioNota();

// --- supplier ------------------------------------------------------------------------

// The supplier whose cpfcgc is the formatted CNPJ; 0 when none.
int LocalizaFornecedorCnpj(const QString &cnpjFormatado);
// Registers the note's emitter as a supplier (code from the counter
// "CLIENTE", address from the note) in one transaction and returns its code.
int CadastraFornecedorNota(const tCabecalhoNotaFornecedor &cabecalho);
// The position text of a receipt of this note (supplier, total, number)
// not cancelled; empty when there is none.
QString SituacaoNotaRecebida(int fornec, Currency total, const QString &numero);

// --- links -------------------------------------------------------------------------

enum class tGravacaoVinculo { Gravado, CodigoLongo };
// Replaces the estcod row of the code by a link to the product, in one
// transaction; a code wider than estcod.ean is not stored.
tGravacaoVinculo GravaVinculoProduto(int codprod, const QString &codigo);
// The code a link stores: the barcode when it is 13 or 14 digits and
// `usarBarras`, else the supplier link code.
QString CodigoParaVinculo(const tItemNotaFornecedor &item, int fornec, bool usarBarras);
// True when the barcode may stand for the link (13 or 14 digits).
bool BarrasVinculaveis(const QString &barras);

// F7 of the import: every item must be linked ("Item não cadastrado ou não
// referenciado."). In one transaction: the note's SYS_REFPRODCOMPRA rows
// replaced, one per item; with `atualizaNcm` an item NCM of 8 digits other
// than zeros set on its product (with the genre of its first two digits);
// an item CEST of 7 digits set where the product's is empty, the
// placeholder "0123456" or not 7 characters. A failure leaves nothing and
// names the item.
void GravaVinculosNota(const QString &chave, const QList<tItemNotaFornecedor> &itens, bool atualizaNcm);

// Writes the pre-fill file of a new product from item `nItem` of the note
// (section "REG": NOME, CODNCM, ESTGEN, UN, CUSTO, EAN; empty values left out).
void GravaRegestDoItem(const QString &arquivo, int nItem);

// --- the receipt from the note -----------------------------------------------------

struct tOrigemRecebimentoXml
{
    QString numero;            // the import screen's number
    QString emissao;           // its emission text
    QString cnpj;              // formatted
    QString local;             // stock location chosen, trimmed
    QList<int> produtos;       // the product of each item present, in note order
};
// The receipt filled from the loaded note: header, items with their taxes
// and the document totals. Messages: "Falha ao identificar a Série do
// documento fiscal." (information, goes on), "Fornecedor não cadastrado."
// (stops: `fornec` 0 and no items); a count of `produtos` other than the
// note's items stops; an ICMS code of unknown tribute stops.
// `seqInicial` numbers the items from the next value.
tRecebimento RecebimentoDaNota(const tOrigemRecebimentoXml &origem, int seqInicial = 0);

// --- the association of imported order lines -----------------------------------------

// Rows of an order file's lines ("code;description;quantity;price").
QList<tItemNotaFornecedor> ItensDaListaImportada(const QStringList &linhas);
// The result lines "product;name;quantity;price" in row order; stops at the
// first unlinked row ("Item não cadastrado ou não referenciado.").
QStringList ResultadoAssociacao(const QList<tItemNotaFornecedor> &itens, const QStringList &linhas);
