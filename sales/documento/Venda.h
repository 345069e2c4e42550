// The current sale document: the one process-wide record that every sales
// screen fills (wholesale order, DAV, pre-sale, quotation), its parts, its
// items, its totals and the discount limits that go with it.
#pragma once

#include "frame/core/Currency.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <functional>

struct tve_DavOp
{
    int codigo = 0;
    QString nome;
    bool usaLote = false;
    int tratEstoque = 1;
    bool bloqVencido = false;
    bool bloqBloqueado = false;
    bool usaValidade = false;
    int diasValid = 0;
    int codRelat = 0;
    bool bloqEntrega = false;
};

struct tve_Plano
{
    int codigo = 0;
    QString nome;
    QString modalidade;   // "P" = term sale
    int diasPrazo = 0;
    int nParcelas = 1;
    int nParcSup = 0;
    int nDiasParc = 0;
    QString prefixoRec;
    bool tabPreco = false;
    Currency entrada;
    // percentages, kept as absolute values
    Currency descAcresI, descMaxI, descMaxP, descMaxSup;
    bool dn = false, tk = false, cr = false, ch = false, ct = false, cc = false;
};

struct tve_ItemSe
{
    int codigo = 0;
    QString modelo, fabricante, cor, placa, chassi;
    int ano = 0;
    QDateTime nascimento;
    int pessoa = 0;
    QString obs;
    int codItemSeTipo = 0;
};

struct tve_Pessoa
{
    int codigo = 0;
    int segto = 0;
    int funario = 0;
    int planove = 0;
    int banco = 0;
    int codFilNf = 0;
    int numero = 0;
    int ibge = 0;
    QString nome, uf, cpfCgc, segtoNome, endereco, complemento, bairro, cidade, cep, fone1;
    Currency limite;
    Currency creditoAberto;
    bool bloqueado = false;
};

struct tve_Reptante
{
    int codigo = 0;
    QString nome;
};

struct tve_Vendor
{
    int codigo = 0;
    QString nome;
    bool inativo = false;
};

struct tve_Entrega
{
    int inteiros[4] = {0, 0, 0, 0};
    QString textos[8];
};

struct tve_ItensFunc
{
    int funario = 0;
    QString nome;
    QString fracao;
    int funario2 = 0;
    QString nome2;
    QString fracao2;
    QDateTime dtIniFracao, dtFimFracao, dtIniFracao2, dtFimFracao2;   // null = none
};

struct tve_Itens
{
    int seq = 0;
    int codProd = 0;
    qint64 chavePri = 0;   // ledger line that posted the item; 0 = not posted
    int grade = 0, cor = 0;
    int embalagem = 0;
    int codSup = 0;
    int lote = 0;
    int codRef = 0;
    QString nome, un, icms;
    QString tipoDescAcres;
    QString info;
    QString loteNome, loteValidade;
    QString nomeGrade, nomeCor;
    QString tipo;          // product type; "09" = service
    QString codNcm, codCest, eanEmb, localDep, cstPisCofins, posicao, motivo;
    Currency quant;
    Currency fator = Currency(1);
    Currency precoTabela;
    Currency unitario;
    Currency descAcres;
    Currency total;
    Currency aliqIcms, baseNfce, aliqPis, aliqCofins, aliqFcp, reducaoBase;
    bool descPlano = false;
    bool cancelado = false;
    bool semEstoque = false;
    bool informaFuncionario = false;
    bool recolher = false;
    bool encomenda = false;
    QString descricaoAux;
    QVector<tve_ItensFunc> funcionarios;
};

struct tve_Venda
{
    int codigo = 0;
    int codOff = 0;
    int comanda = 0;
    QDateTime emissao;
    tve_DavOp davOp;
    QDateTime dtValid;
    tve_Plano plano;
    QString condicao;
    tve_ItemSe itemSe;
    tve_Pessoa cliente;
    tve_Reptante reptante;
    int dependente = 0;
    tve_Vendor vendedor;
    QString posicao = QStringLiteral("A");
    int codSup = 0;
    int codUser = 0;
    int codFil = 0;
    bool pagtoDn = true, pagtoTk = false, pagtoCr = false, pagtoCh = false, pagtoCt = false, pagtoCc = false,
         pagtoBo = false;
    Currency entrada;
    int parcela = 0;
    QString operacao;   // "PE" wholesale order, or "DAV", "PRE", "DEV", "DP", "DD"
    QString tipo;       // order nature "F", "B", "O"
    QString obs;
    QString obsNf;
    bool entrega = false;
    QDateTime dtEntrega;
    QString estoque = QStringLiteral("L");
    QString cancelado;
    QString motivo;
    QString flagVndOrig;
    QDateTime previsto;
    QDateTime dtStatus;
    QString nomeSup;
    tve_Entrega dadosEntrega;
    QDateTime dtPrevEntrega;
    Currency troco;
    QVector<tve_Itens> itens;
    int ecfCod = 0, ecfCoo = 0, ecfCcf = 0;
    int produc = 0;
    int nParcelas = 1;
    int vinculado = 0;
    Currency valorBruto;
    Currency valorItens;
    Currency valorTotal;
    Currency valorDescPlano;
    Currency percDescItens;
    Currency descAcres;
    Currency frete;
    int nfceNum = 0, nfceSer = 0;
    QString nfceChave;
    int codPedWeb = 0, codPedAfv = 0;
};

// The batch and packaging of the item being entered; the entry screens set
// them after the batch choice, ve_IncluiItem takes them into the new item.
struct tve_LoteCorrente
{
    int codigo = 0;
    QString nome;
    QString validade;
};

// A sale document with its companions: the batch of the item being entered,
// the loaders' flags, the item counts and the discount limits of its plan.
// The screens share one (ve_Documento(), whose parts the names below stand
// for); a routine that loads a sale for its own work (the NFC-e issue) makes
// its own and leaves the screens' document untouched.
struct tve_Documento
{
    tve_Venda venda;
    tve_LoteCorrente loteCorrente;
    bool itemSemChecagem = false;
    bool carregandoDocumento = false;
    int davSubstituido = 0;
    int qtdItens = 0;
    Currency quantTotal;
    // Discount limits: percentages held negative (-10 allows 10 % off, 0 none).
    Currency limDescVnd, limDescItemFilial, limDescPlano, limDescSupPlano, limDescItemPlano;
    Currency limDescItemSubgrupo;   // set by the product look-up for the current product
    // The price table in use (the plan whose table prices the items); 0 none.
    int codTabelaPrecoAtiva = 0;
    bool reprecoPlano = false;
};

// The screens' document and the names of its parts.
tve_Documento &ve_Documento();
tve_Venda &ve_Venda();
tve_LoteCorrente &ve_LoteCorrente();
extern bool &ve_ItemSemChecagem;
extern bool &ve_CarregandoDocumento;
extern int &ve_DavSubstituido;
extern int &ve_QtdItens;
extern Currency &ve_QuantTotal;
extern Currency &ve_LimDescVnd;
extern Currency &ve_LimDescItemFilial;
extern Currency &ve_LimDescPlano;
extern Currency &ve_LimDescSupPlano;
extern Currency &ve_LimDescItemPlano;
extern Currency &ve_LimDescItemSubgrupo;
extern int &codTabelaPrecoAtiva;
extern bool &ve_ReprecoPlano;

extern bool LimiteDescItemAtivo;           // PdvDescMaxItem above 0 (start-up)

// The supervisor release asked by the discount checks: the releasing
// supervisor's user code, 0 when nobody released. The screens' layer
// installs the dialog; without it nobody releases.
using LiberacaoSupervisorVenda = std::function<int(const QString &mensagem)>;
void SetLiberacaoSupervisorVenda(LiberacaoSupervisorVenda f);
int ve_LiberacaoSupervisor(const QString &mensagem);

// Each routine works on the document given; the forms without one work on
// the screens' document.
void ve_NovaVenda(tve_Documento &d);
void ve_CarregaCliente(tve_Documento &d, int codigo);
void ve_CarregaVendedor(tve_Documento &d, int codigo);
void ve_CarregaReptante(tve_Documento &d, int codigo);
void ve_CarregaItemSe(tve_Documento &d, int codigo);
void ve_CarregaDavOp(tve_Documento &d, int codigo);
void ve_CarregaPlano(tve_Documento &d, int codigo);
int ve_IncluiItem(tve_Documento &d, int codProd, const QString &nome, const QString &un, const QString &icms,
                  Currency quant, Currency fator, int grade, int cor, Currency precoTabela, Currency unitario,
                  const QString &tipoDescAcres, Currency descAcres, bool descPlano, const QString &info, int codRef);
bool ve_CancelaItem(tve_Documento &d, int seq, bool pergunta);
Currency ve_AtualizaTotais(tve_Documento &d);
bool ve_DocumentoNaoImportado(const tve_Documento &d);

inline void ve_NovaVenda() { ve_NovaVenda(ve_Documento()); }
inline void ve_CarregaCliente(int codigo) { ve_CarregaCliente(ve_Documento(), codigo); }
inline void ve_CarregaVendedor(int codigo) { ve_CarregaVendedor(ve_Documento(), codigo); }
inline void ve_CarregaReptante(int codigo) { ve_CarregaReptante(ve_Documento(), codigo); }
inline void ve_CarregaItemSe(int codigo) { ve_CarregaItemSe(ve_Documento(), codigo); }
inline void ve_CarregaDavOp(int codigo) { ve_CarregaDavOp(ve_Documento(), codigo); }
inline void ve_CarregaPlano(int codigo) { ve_CarregaPlano(ve_Documento(), codigo); }
inline int ve_IncluiItem(int codProd, const QString &nome, const QString &un, const QString &icms, Currency quant,
                         Currency fator, int grade, int cor, Currency precoTabela, Currency unitario,
                         const QString &tipoDescAcres, Currency descAcres, bool descPlano, const QString &info,
                         int codRef)
{
    return ve_IncluiItem(ve_Documento(), codProd, nome, un, icms, quant, fator, grade, cor, precoTabela, unitario,
                         tipoDescAcres, descAcres, descPlano, info, codRef);
}
inline bool ve_CancelaItem(int seq, bool pergunta) { return ve_CancelaItem(ve_Documento(), seq, pergunta); }
inline Currency ve_AtualizaTotais() { return ve_AtualizaTotais(ve_Documento()); }
inline bool ve_DocumentoNaoImportado() { return ve_DocumentoNaoImportado(ve_Documento()); }
bool ve_EntregaVinculadaItem(int dav, int codProd);

// Picks another plan through `escolhePlano` (the plan code, 0 = none chosen)
// and reprices the items; `repreco` re-reads an item's standard and sale
// price (false keeps them).
struct PrecoItemPlano { Currency padrao; Currency venda; };
using EscolhaPlano = std::function<int(int planoAtual)>;
using PrecoPlano = std::function<bool(const tve_Itens &item, PrecoItemPlano &preco)>;
void SetEscolhaPlanoVenda(EscolhaPlano escolha, PrecoPlano preco);
bool ve_AlteraPlano(bool perguntaPrecos);

// The items-without-stock release and the staff shares of a service item
// are dialogs of the entry screens, installed with them; until then they
// show "Função indisponível neste momento.".
using DialogoLiberacaoItens = std::function<bool(bool supervisao, bool edicao)>;
using DialogoFuncionariosItem = std::function<void(int indice)>;
void SetDialogosItensVenda(DialogoLiberacaoItens liberacao, DialogoFuncionariosItem funcionarios);
bool ve_ChecaLiberacaoItensFinal(bool supervisao, bool edicao);
void ve_InformaFuncionariosItem(int indice);
