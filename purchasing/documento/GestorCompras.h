// The purchase manager's computation: from the net quantity each product
// sold in a period, the average daily sale projected to a stock deadline,
// rounded up to whole purchase packages, less the stock on hand and what
// open purchase orders still bring. The three result lists ("Sugestão de
// Compra", "Itens Estocados", "Itens não Apurados") are statements over
// connection-local tables that the search builds; the screen opens them.
// Also the working list's arithmetic and its text file.
#pragma once

#include "frame/core/Currency.h"
#include "frame/db/Sql.h"

#include <QDate>
#include <QPair>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

enum class FiltroGestor { Nenhum, Grupo, Subgrupo, Produto, Descricao, Fornecedor, Fabricante };

struct ParametrosGestor
{
    QDate inicio;        // first day of the sales period
    QDate fim;           // last day of the sales period
    QDate limite;        // day the stock must last to
    FiltroGestor filtro = FiltroGestor::Nenhum;
    qint64 codigo = 0;   // group, subgroup, product, supplier or maker
    QString descricao;   // fragment of the product name
    bool filialAtual = false;  // balances, sales and orders of `codfil` only
    int codfil = 0;            // the current branch
    QDate hoje;          // today (the caller's clock); empty: the current date
};

// One statement with its bound values, as the screen opens it.
struct ConsultaGestor
{
    QString sql;
    ParametrosSql params;
};

class GestorCompras
{
public:
    GestorCompras() = default;
    GestorCompras(const GestorCompras &) = delete;
    GestorCompras &operator=(const GestorCompras &) = delete;
    // Drops the tables it made.
    ~GestorCompras();

    // The search: drops the previous search's tables, builds the balance,
    // suggestion and not-computed tables and fills them. Status lines go to
    // the status window, which is cleared at the end in every case. A
    // statement failure propagates (nothing permanent is written).
    void Consulta(const ParametrosGestor &p);
    bool consultado() const { return !sugestao_.isEmpty(); }
    const ParametrosGestor &parametros() const { return p_; }

    // The three lists of the last search.
    ConsultaGestor ListaSugestao() const;
    ConsultaGestor ListaEstocados() const;
    ConsultaGestor ListaNaoApurados() const;

    // "Itens Recentes no Não Apurados": the products of the last search's
    // not-computed list that sold in the 30 days before the period. Builds
    // tables of its own (dropped at the next search).
    ConsultaGestor ListaRecentesNaoApurados();

    // The "Não Apurados com Mov. Interna" report: internal movements of the
    // period of the last search's not-computed products.
    ConsultaGestor ListaNaoApuradosMovInterna() const;

    // Days the average divides by for a product registered on or before the
    // period start: the period's days, both ends counted.
    static int DiasDoPeriodo(const QDate &inicio, const QDate &fim);
    // The projection raised to the smallest multiple of the packaging
    // factor that is not below it (factor 0 counts as 1).
    static Currency ArredondaEmbalagem(Currency projecao, Currency fator);

    // Names of the tables of the last search (for the tests and the reports).
    QString tabelaSaldo() const { return saldo_; }
    QString tabelaSugestao() const { return sugestao_; }
    QString tabelaNaoApurados() const { return naoApurados_; }

private:
    QString condicaoFiltro(ParametrosSql &params, bool comFornecedor) const;
    QString joinsGrupo() const;
    void criaSaldo(const QString &nome);
    void criaSugestao(const QString &nome);
    void passeVendas(const QString &tabela, const QDate &inicio, int passe);
    void atualizaPedidos(const QString &tabela, bool comSugestao);
    void passoSugestao(const QString &tabela);
    void criaNaoApurados(const QString &nome, const QString &sugestao);
    void apaga();
    QString novaTabela(const QString &sufixo);

    ParametrosGestor p_;
    QString saldo_, sugestao_, naoApurados_;
    QString saldoAtual_, sugestaoAtual_;
    QStringList criadas_;
};

// --- working list ---------------------------------------------------------------

struct LinhaListaGestor
{
    int codigo = 0;
    QString nome;
    Currency quant;     // 3 decimals
    Currency unitario;  // 2 decimals
    Currency pesol, pesob;
    Currency subtotal() const { return (quant * unitario).rounded(2); }
};

// Puts the line into the list: a product already there has its quantity,
// unit value and weights replaced; another is appended.
void IncluiNaLista(QList<LinhaListaGestor> &lista, const LinhaListaGestor &linha);
// "Listar Todos": the quantity of a suggestion row as it goes to the list
// (REPOSICAO, rounded half to even for the unit "UN"); 0 means skip it.
Currency QuantidadeListarTodos(Currency reposicao, const QString &unidade);
// One line of the list file: code (6), quantity x 1000 (10), unit value x
// 100 (10), zero-padded.
QString LinhaArquivoLista(const LinhaListaGestor &linha);
// Reads one line of the list file (the name stays empty); false when the
// line is not of that layout.
bool LeLinhaArquivoLista(const QString &texto, LinhaListaGestor &linha);
// Writes / reads the whole file; a file that cannot be written or read
// aborts with a message naming it.
void GravaArquivoLista(const QString &arquivo, const QList<LinhaListaGestor> &lista);
QList<LinhaListaGestor> LeArquivoLista(const QString &arquivo);
// The total text below the list: "R$ " + sum + " em " + rows + " registro(s)."
// or "--" for an empty list.
QString TotalLista(const QList<LinhaListaGestor> &lista);

// --- screen rules ---------------------------------------------------------------

// The quick filter over a result row: the text, upper-cased, inside the
// name; else a text of digits only equal to the code (up to 6 digits) or to
// the barcode (up to 14). An empty text lets every row pass.
bool PassaFiltroRapido(const QString &texto, const QString &nome, qint64 codigo, const QString &codbar);

// The filter as the print titles show it: for group, subgroup and product
// the kind's caption, two blanks, the code, two blanks and the name; for a
// description the text SQL-quoted; otherwise the kind's caption.
QString TextoFiltroGestor(FiltroGestor filtro, const QString &legenda, qint64 codigo, const QString &nome,
                          const QString &descricao);

// The destination of an export: a quotation or a purchase order.
enum class DestinoExportacao { Cotacao, Pedido };

// Checks that an existing document may take the list: "Registro não
// encontrado." when absent; "Solicitação indisponível para Posição '<text>'."
// unless its position text begins with "A" (open or computed quotations,
// open orders).
void ChecaDocumentoExportacao(DestinoExportacao destino, int numero);

// The products of an existing document, by product code.
QList<QPair<int, QString>> ItensDocumentoExportacao(DestinoExportacao destino, int numero);

// What to do with a list row whose product the document already holds.
enum class OcorrenciaItem { Ignorar, Substituir, Adicionar };

// Fills the hand-over list (ListaItensPedidoTemp, emptied first) from the
// working list: option "S", or for a product already in `existentes` what
// `escolhe` answers ("S" to replace, "A" to add, nothing when ignored).
void PreparaExportacaoGestor(const QList<LinhaListaGestor> &lista, const QList<QPair<int, QString>> &existentes,
                             const std::function<OcorrenciaItem(const LinhaListaGestor &)> &escolhe);
