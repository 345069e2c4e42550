/*
 * Loads a supplier's NF-e, has its items tied to stock products and hands the confirmed result to
 * the goods receipt. F1 and F2 both end in carregaNota, which loads the note and lets Importar
 * fill the header, look up the supplier and classify the rows. The grid is the store of the items:
 * ItemDaLinha and EscreveLinha convert between a row and a structure. codFornec, refreshed by
 * CadastraFornec, decides whether links can be saved and whether F7 may finish. The caller reads
 * confirmado and the widgets after the dialog closes.
 */
#include "purchasing/recebimento/UnitCompraRecebimentoXML.h"

#include "purchasing/recebimento/UnitFisco_NfeSiteSefaz.h"

#include "fiscal/nfe/Tributos.h"
#include "registers/produtos/UnitRegEstoque.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Locais.h"
#include "stock/posting/Pesquisa.h"

#include "frame/config/Config.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Grade.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/forms/Protegido.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

// Returns 0 when the search ends without a choice; btnF6Click takes that as a cancel. Otherwise
// the code comes from the current stock record, which the search is expected to have positioned.
int escolheProdutoPadrao(bool semCompraInativa)
{
    tFiltroAuxiliarPesquisa filtro;
    filtro.semCompraInativa = semCompraInativa;
    est_DefineFiltroAuxiliarPesquisa(filtro);
    // The search filter is shared state outside this function. The destructor resets it on every
    // exit, exceptions included, so that a later search elsewhere does not inherit it; the return
    // value is computed before that.
    struct Limpa
    {
        ~Limpa() { est_DefineFiltroAuxiliarPesquisa({}); }
    } limpa;
    if (!est_PesquisaItem(QString(), true)) return 0;
    return CheckCadEstoque().codigo;
}

// The path is handed over before the form opens, through a static setter, since AbrirForm takes no
// such argument here.
void novoProdutoPadrao(const QString &arquivo)
{
    TFormRegEstoque::SetArquivoPreenchimento(arquivo);
    AbrirForm<TFormRegEstoque>(-1);
}

// An empty result stands for no file obtained, and btnF1Click tests for exactly that.
QString portalPadrao()
{
    TFormFisco_nfeSiteSefaz f(TFormPadrao::JanelaPrincipal());
    Dialogos::Executa(f);
    return f.sucesso ? f.arquivoXml : QString();
}

// Returned by reference so that btnF2Click can both read and assign it. The folder is shared by
// all instances and lasts while the program runs, starting empty.
QString &ultimaPasta()
{
    static QString pasta;
    return pasta;
}

}  // namespace

// One table for all instances, built with the defaults on first use. The reference lets SetTelas
// replace its contents.
TFormCompraRecebimentoXML::Telas &TFormCompraRecebimentoXML::telas()
{
    static Telas d{escolheProdutoPadrao, novoProdutoPadrao, portalPadrao};
    return d;
}

// An empty entry falls back to its default, not to an earlier replacement. A test can therefore
// replace one screen alone, and SetTelas({}) restores all three.
void TFormCompraRecebimentoXML::SetTelas(Telas d)
{
    telas() = {d.escolheProduto ? d.escolheProduto : escolheProdutoPadrao, d.novoProduto ? d.novoProduto : novoProdutoPadrao,
                  d.portal ? d.portal : portalPadrao};
}

TFormCompraRecebimentoXML::TFormCompraRecebimentoXML(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormCompraRecebimentoXML"));
    setWindowTitle(S("Recebimento de Compras :: NF-e"));
    resize(1000, 620);
    auto *raiz = new QVBoxLayout(this);

    pnlBotoesNota_ = new QWidget(this);
    auto *topo = new QHBoxLayout(pnlBotoesNota_);
    topo->setContentsMargins(0, 0, 0, 0);
    auto *f1 = NovoBotao(pnlBotoesNota_, "btnF1", S("F1 - Sefaz"));
    auto *f2 = NovoBotao(pnlBotoesNota_, "btnF2", S("F2 - Arquivo XML"));
    topo->addWidget(f1);
    topo->addWidget(f2);
    topo->addStretch();
    raiz->addWidget(pnlBotoesNota_);

    pnlCabecalho_ = new QWidget(this);
    auto *g = new QGridLayout(pnlCabecalho_);
    g->setContentsMargins(0, 0, 0, 0);
    struct Campo
    {
        const char *nome, *rotulo;
        QLabel **alvo;
        int linha, coluna, largura;
    };
    // Each entry gives the label's cell; the value goes one column to its right. "Emitente:" sits
    // in column 0 and its value spans columns 1 to 3, which leaves column 4 free for "CNPJ:".
    const Campo campos[] = {{"edtNumero", "Número:", &edtNumero, 0, 0, 1},       {"edtEmissao", "Emissão:", &edtEmissao, 0, 2, 1},
                            {"edtValor", "Valor:", &edtValor, 0, 4, 1},          {"edtEmissor", "Emitente:", &edtEmissor, 1, 0, 3},
                            {"edtCNPJ", "CNPJ:", &edtCNPJ, 1, 4, 1},             {"edtIE", "IE:", &edtIE, 2, 4, 1},
                            {"edtEndereco", "Endereço:", &edtEndereco, 2, 0, 3}, {"edtNatureza", "Natureza:", &edtNatureza, 3, 0, 5}};
    for (const Campo &c : campos) {
        // Skipping the three letters of "edt" derives the label's name: edtNumero gives lblNumero.
        auto *r = NovoRotulo(pnlCabecalho_, QByteArray("lbl") + QByteArray(c.nome + 3), S(c.rotulo));
        *c.alvo = NovoPainel(pnlCabecalho_, c.nome);
        g->addWidget(r, c.linha, c.coluna);
        g->addWidget(*c.alvo, c.linha, c.coluna + 1, 1, c.largura);
        r->setBuddy(*c.alvo);
    }
    raiz->addWidget(pnlCabecalho_);

    lblStatus = NovoRotulo(this, "lblStatus", S("Aguardando carregamento do XML."));
    raiz->addWidget(lblStatus);
    raiz->addWidget(NovoRotulo(this, "lblAssinatura"));
    // This label and chaveNFe stay hidden and serve as storage: carregaNota fills them, btnF7Click
    // reads the key and the receipt reads the file path.
    lblXmlFile = NovoRotulo(this, "lblXmlFile");
    lblXmlFile->hide();
    chaveNFe = NovoRotulo(this, "chaveNFe");
    chaveNFe->hide();
    boxPontoEstoque = NovaLista(this, "boxPontoEstoque", {});
    boxPontoEstoque->hide();
    boxVinculaCodbar = NovaCaixa(this, "boxVinculaCodbar", S("Vincular o Código de Barras ao cadastro do item ao efetuar Anexo (F6)."));
    // Only an initial state: FormShow replaces it with the stored preference.
    boxVinculaCodbar->setChecked(true);
    raiz->addWidget(boxVinculaCodbar);

    grid = new tGrade(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setAccessibleName(S("Itens da nota"));
    // The order must match the column constants and the list in EscreveLinha. The last four
    // columns have no title; they carry the product code, NCM, CEST and genero that each row needs
    // when it is read back.
    grid->SetColunas({S("Seq."), S("Cód.For."), S("Cód. Barras"), S("Descrição"), S("Associado em"), S("Vínculo"), QString(),
                      QString(), QString(), QString()});
    grid->SetIndexar(-1);
    grid->SetLarguras({45, 110, 110, 300, 260, 70, -1, -1, -1, -1});
    grid->ExpandirColuna(cDescricao);
    raiz->addWidget(grid, 1);

    auto *barra = new QHBoxLayout;
    struct Botao
    {
        const char *nome, *texto;
        void (TFormCompraRecebimentoXML::*acao)();
    };
    // The four navigation buttons have no action here because they call the grid, not a method of
    // this form; they are connected after the loop, once they exist and can be found by name.
    const Botao botoes[] = {{"btnFirst", "|<", nullptr},           {"btnPrior", "<", nullptr},
                            {"btnNext", ">", nullptr},             {"btnLast", ">|", nullptr},
                            {"btnF6", "F6 - Anexar ao Cadastro", &TFormCompraRecebimentoXML::btnF6Click},
                            {"btnF7", "F7 - Importar", &TFormCompraRecebimentoXML::btnF7Click}};
    for (const Botao &b : botoes) {
        auto *w = NovoBotao(this, b.nome, S(b.texto));
        barra->addWidget(w);
        if (b.acao) {
            // Copied because the lambda outlives the local table that b refers to.
            const auto acao = b.acao;
            connect(w, &QPushButton::clicked, this, [this, acao] { ExecutaProtegido([this, acao] { (this->*acao)(); }); });
        }
    }
    connect(Controle<QPushButton>(QStringLiteral("btnFirst")), &QPushButton::clicked, this, [this] { grid->Primeiro(); });
    connect(Controle<QPushButton>(QStringLiteral("btnPrior")), &QPushButton::clicked, this, [this] { grid->Anterior(); });
    connect(Controle<QPushButton>(QStringLiteral("btnNext")), &QPushButton::clicked, this, [this] { grid->Proximo(); });
    connect(Controle<QPushButton>(QStringLiteral("btnLast")), &QPushButton::clicked, this, [this] { grid->Ultimo(); });
    auto *esc = NovoBotao(this, "btnEsc", S("Fechar"));
    barra->addStretch();
    barra->addWidget(esc);
    raiz->addLayout(barra);

    // Handlers that can throw, for instance through CadastraFornec, run inside ExecutaProtegido;
    // closing is connected directly.
    connect(f1, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF1Click(); }); });
    connect(f2, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnF2Click(); }); });
    connect(esc, &QPushButton::clicked, this, [this] { btnEscClick(); });
    connect(boxVinculaCodbar, &QCheckBox::clicked, this, [this] { ExecutaProtegido([this] { boxVinculaCodbarClick(); }); });
}

// Clearing confirmado at each show makes any way of closing other than a completed F7 count as a
// cancel.
void TFormCompraRecebimentoXML::FormShow()
{
    confirmado = false;
    TFormPadrao::FormShow();
    boxPontoEstoque->clear();
    // Without stock by location the list stays empty, and the receipt then reads an empty location
    // name.
    if (tConfig::EST_QUANTLOC()) {
        QStringList locais;
        est_ListaLocais(locais);
        boxPontoEstoque->addItems(locais);
    }
    // Only a stored "0" unticks the box; a missing or different value leaves it ticked.
    boxVinculaCodbar->setChecked(SQL_FlagDB(QStringLiteral("VinculaCodbarCompra")) != QLatin1String("0"));
    for (QLabel *l : {edtNumero, edtEmissao, edtValor, edtEmissor, edtCNPJ, edtIE, edtEndereco, edtNatureza}) l->clear();
}

// The immediate repaint lets a text appear while Importar is still busy with its queries;
// otherwise it would wait for the event loop.
void TFormCompraRecebimentoXML::status(const QString &texto, const QColor &cor)
{
    lblStatus->setText(texto);
    QPalette p = lblStatus->palette();
    p.setColor(QPalette::WindowText, cor);
    lblStatus->setPalette(p);
    lblStatus->repaint();
}

void TFormCompraRecebimentoXML::corFornecedor()
{
    const QColor cor = codFornec <= 0 ? QColor(Qt::red) : palette().color(QPalette::WindowText);
    for (QLabel *l : {edtEmissor, edtCNPJ, edtIE}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
    }
}

// The inverse of EscreveLinha. Numbers come from text, so an empty product cell reads as 0,
// meaning not linked, and a sequence of "3" also gives nItem 3.
tItemNotaFornecedor TFormCompraRecebimentoXML::ItemDaLinha(int linha) const
{
    auto c = [&](int col) { return grid->Cells(col, linha); };
    tItemNotaFornecedor it;
    it.seq = c(cSeq).trimmed();
    it.nItem = it.seq.toInt();
    it.cProd = c(cCodFor);
    it.barras = c(cBarras).trimmed();
    it.xProd = c(cDescricao);
    it.associado = c(cAssociado);
    it.vinculo = c(cVinculo);
    it.codprod = c(cProduto).trimmed().toInt();
    it.ncm = c(cNcm);
    it.cest = c(cCest);
    it.genero = c(cGenero);
    return it;
}

// The position in the list is the column number, so a new field has to be added in the same place
// in the column constants and in ItemDaLinha. A product code of 0 is written as an empty cell.
void TFormCompraRecebimentoXML::EscreveLinha(int linha, const tItemNotaFornecedor &it)
{
    const QStringList v{it.seq, it.cProd, it.barras, it.xProd, it.associado, it.vinculo,
                        it.codprod > 0 ? QString::number(it.codprod) : QString(), it.ncm, it.cest, it.genero};
    for (int c = 0; c < v.size(); ++c) grid->SetCells(c, linha, v[c]);
}

// Row 0 holds the titles, so list index i corresponds to grid row i + 1; btnF7Click relies on this
// to select a faulty row.
QList<tItemNotaFornecedor> TFormCompraRecebimentoXML::Itens() const
{
    QList<tItemNotaFornecedor> itens;
    if (grid->Vazia()) return itens;
    for (int l = 1; l < grid->RowCount(); ++l) itens << ItemDaLinha(l);
    return itens;
}

// Works on the grid's current row, so a caller must select the intended row first.
void TFormCompraRecebimentoXML::classificaItemDoGrid()
{
    if (grid->Vazia()) return;
    const int l = grid->Row();
    tItemNotaFornecedor it = ItemDaLinha(l);
    ClassificaItemNota(codFornec, it);
    EscreveLinha(l, it);
}

// With registrar false this only looks the supplier up by CNPJ; with true it also registers one
// when none is found. The lookup is repeated on each call, so a supplier registered elsewhere in
// the meantime is picked up.
void TFormCompraRecebimentoXML::CadastraFornec(bool registrar)
{
    // The destructor recolours the emitter's fields on every way out, including the early return
    // and exceptions, so the colour follows the final codFornec.
    struct Cor
    {
        TFormCompraRecebimentoXML *f;
        ~Cor() { f->corFornecedor(); }
    } cor{this};
    codFornec = LocalizaFornecedorCnpj(edtCNPJ->text());
    if (codFornec > 0 || !registrar) return;
    // without a CNPJ the row could never be found again: each attempt
    // would leave another nameless supplier behind
    if (soNumero(edtCNPJ->text()).isEmpty())
        Aviso(S("Sem o CNPJ do emitente não é possível cadastrar o fornecedor.\n"
                "Cadastre-o pelo cadastro de clientes e fornecedores."));
    tCabecalhoNotaFornecedor c;
    c.emissor = edtEmissor->text();
    c.cnpj = edtCNPJ->text();
    c.ie = edtIE->text();
    try {
        codFornec = CadastraFornecedorNota(c);
    } catch (...) {
        // Zero keeps the supplier unknown for the later checks and for the recolouring, while the
        // error still reaches the caller.
        codFornec = 0;
        throw;
    }
}

// The note must be loaded before Importar, whose readers take no file argument and work on the
// note already loaded. If loading throws, the labels and the grid keep their previous contents.
void TFormCompraRecebimentoXML::carregaNota(const QString &arquivo, bool daPagina)
{
    const tNotaFornecedor nota = CarregaNotaFornecedor(arquivo, daPagina);
    lblXmlFile->setText(nota.arquivo);
    chaveNFe->setText(nota.chave);
    daPagina_ = daPagina;
    Importar();
    lblStatus->setToolTip(nota.situacao);
    if (auto *l = Controle<QLabel>(QStringLiteral("lblAssinatura"))) l->setText(nota.situacao);
}

void TFormCompraRecebimentoXML::btnF1Click()
{
    const QString arquivo = telas().portal();
    if (arquivo.isEmpty()) {
        fisco_CarregaXml(QString());  // its missing-file message
        return;
    }
    carregaNota(arquivo, true);
}

void TFormCompraRecebimentoXML::btnF2Click()
{
    const QString arquivo = Dialogos::SelecionaArquivo(S("Arquivo XML da NF-e"), S("XML (*.xml *.XML)"), ultimaPasta());
    if (arquivo.isEmpty()) Aviso(S("Procedimento não confirmado pelo usuário."));
    // Stored before loading, so the folder is remembered even if the file is rejected: choosing
    // /notas/maio/1.xml makes the next dialog start in /notas/maio.
    ultimaPasta() = QFileInfo(arquivo).absolutePath();
    carregaNota(arquivo, false);
}

// The order matters: the supplier lookup reads the CNPJ label just filled, and classifying the
// items needs the resulting codFornec.
void TFormCompraRecebimentoXML::Importar()
{
    grid->Limpar();
    const tCabecalhoNotaFornecedor c = LeCabecalhoNotaFornecedor();
    edtNumero->setText(c.numero);
    edtNatureza->setText(c.natureza);
    edtEmissao->setText(c.emissao);
    edtValor->setText(c.valor);
    edtEmissor->setText(c.emissor);
    edtCNPJ->setText(c.cnpj);
    edtIE->setText(c.ie);
    edtEndereco->setText(c.endereco);

    // Loading a note never registers a supplier; that waits for the user's consent in F6.
    CadastraFornec(false);
    if (codFornec <= 0) {
        status(S("Fornecedor desconhecido - Não é possível determinar a posição da Nota Fiscal."), Qt::red);
    } else {
        status(S("Fornecedor cadastrado na base de dados."), palette().color(QPalette::WindowText));
        const QString posicao = SituacaoNotaRecebida(codFornec, StrToCurr2(c.valor), c.numero);
        // An empty position means that no receipt of this note was found for the supplier, number
        // and value.
        if (posicao.isEmpty())
            status(S("Nota Fiscal não cadastrada."), Qt::red);
        else
            status(S("Nota Fiscal já cadastrada  ::  Posição:  ") + posicao + u'.', Qt::blue);
    }

    // Taken by value because the classification fills in the product and link before the row is
    // written.
    for (tItemNotaFornecedor it : LeItensNotaFornecedor()) {
        ClassificaItemNota(codFornec, it);
        EscreveLinha(grid->Adicionar(QStringList()), it);
    }
    if (!grid->Vazia()) grid->SetRow(1);

    // Shown last, when the grid is already filled; an empty text means there is nothing to report
    // about the recipient.
    const QString destino = MensagemDestinatarioNota();
    if (!destino.isEmpty()) MsgInformacao(destino);
}

// The row is changed before the link is stored, so the choice holds for this import even when the
// link cannot be kept for future notes.
void TFormCompraRecebimentoXML::gravaVinculo(int linha, int codprod, const QString &codigo)
{
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT nome FROM estoque WHERE codigo = :c"), {{QStringLiteral("c"), codprod}}, &q);
    tItemNotaFornecedor it = ItemDaLinha(linha);
    it.codprod = codprod;
    // Product 125 named "ARROZ" shows as "125.ARROZ"; if the product is not found, only "125."
    // remains.
    it.associado = QString::number(codprod) + u'.' + (q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed());
    it.vinculo = QStringLiteral("Manual");
    EscreveLinha(linha, it);
    if (codFornec <= 0) {
        MsgInformacao(S("Não é possível salvar o vínculo com fornecedor desconhecido.\nRegularize o cadastro do fornecedor e "
                        "importe o XML novamente."));
        return;
    }
    if (GravaVinculoProduto(codprod, codigo) == tGravacaoVinculo::CodigoLongo)
        MsgInformacao(S("Não é possível armazenar o vínculo estabelecido para futuras consultas no sistema, devido ao tamanho "
                        "do código gerado que ultrapassa o limite.\nPara registro permanente, regularize pelo Código de Barras."));
}

// True means that linha and it are filled and an existing product is to be chosen. False means the
// caller has nothing more to do: the user gave up, or the new product path was completed here.
bool TFormCompraRecebimentoXML::iniciaAnexo(int &linha, tItemNotaFornecedor &it)
{
    if (grid->Vazia()) Aviso(S("Registro de Item não encontrado."));
    if (codFornec <= 0) {
        if (pergunta(S("Não é possível efetuar anexo com fornecedor desconhecido.\nConfirma cadastramento?"))) CadastraFornec(true);
        // Checked again because the user may have declined or the registration may have given no
        // supplier.
        if (codFornec <= 0) return false;
    }
    const int opcao = EscolheOpcao(S("Opções:"),
                                   {S("&1. Iniciar novo cadastro com base nos dados do XML."),
                                    S("&2. Anexar um item já cadastrado ao registro.")},
                                   0);
    // The result is the option's index: 0 for a new product, 1 for an existing one, negative for a
    // cancel.
    if (opcao < 0) return false;
    linha = grid->Row();
    it = ItemDaLinha(linha);
    if (opcao == 1) return true;
    // a new product from the note's item, then the row classified again
    const QString arquivo = QDir(DiretorioTemp()).filePath(QStringLiteral("regest.ini"));
    // The file has a fixed name in the temporary folder and receives the data of this one item,
    // identified by its number in the note.
    GravaRegestDoItem(arquivo, it.nItem);
    telas().novoProduto(arquivo);
    // The row is selected again because classificaItemDoGrid acts on the current one. It is linked
    // only if the classification now finds a product.
    grid->SetRow(linha);
    classificaItemDoGrid();
    return false;
}

void TFormCompraRecebimentoXML::btnF6Click()
{
    int linha = 0;
    tItemNotaFornecedor it;
    if (!iniciaAnexo(linha, it)) return;
    const int codprod = telas().escolheProduto(true);
    if (codprod <= 0) return;
    if (!pergunta(S("Confirma estabelecimento do vínculo?\nObs.: Este vínculo será armazenado para futuras consultas."))) return;
    // The order of the tests avoids a useless question: the user is asked only when the barcode
    // can be linked and the box is ticked.
    const bool usarBarras = BarrasVinculaveis(it.barras) && boxVinculaCodbar->isChecked() &&
                            pergunta(S("Deseja efetuar o vínculo utilizando o Código de Barras?\nObs.: O Cód. Barras irá "
                                       "compor o cadastro do item."));
    const QString codigo = CodigoParaVinculo(it, codFornec, usarBarras);
    CadastraFornec(true);
    gravaVinculo(linha, codprod, codigo);
}

// Each refusal relies on Aviso not returning. confirmado is reached only with a product on every
// row, a known supplier and, where stock is kept by location, a chosen location.
void TFormCompraRecebimentoXML::btnF7Click()
{
    if (grid->Vazia()) Aviso(S("Registro não selecionado."));
    const QList<tItemNotaFornecedor> itens = Itens();
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i].codprod <= 0) {
            grid->SetRow(i + 1);
            Aviso(S("Item não cadastrado ou não referenciado."));
        }
    // NCM updating is on only when the setting reads TRUE, in any letter case; a missing value
    // leaves it off.
    GravaVinculosNota(chaveNFe->text().trimmed(), itens,
                      LeConfig(QStringLiteral("Compra_AtualizarNCM")).trimmed().toUpper() == QLatin1String("TRUE"));
    CadastraFornec(false);
    if (codFornec <= 0) Aviso(S("Não é possível dar continuidade a solicitação.\nFornecedor não cadastrado na base de dados."));
    if (tConfig::EST_QUANTLOC()) {
        QStringList locais;
        for (int i = 0; i < boxPontoEstoque->count(); ++i) locais << boxPontoEstoque->itemText(i).trimmed();
        // The options are listed in the order of the box, so the chosen index is valid there too.
        // With no locations the -1 leads to the same refusal as a cancel.
        const int escolha = locais.isEmpty() ? -1 : EscolheOpcao(S("Ponto de Estoque Destino"), locais, 0);
        if (escolha < 0) Aviso(S("Ponto de Estoque não selecionado ou inválido."));
        boxPontoEstoque->setCurrentIndex(escolha);
    }
    // Set before closing, since the receipt tests it as soon as the dialog returns.
    confirmado = true;
    close();
}

void TFormCompraRecebimentoXML::btnEscClick() { close(); }

// The preference is saved at each click, not on F7, so it survives a cancelled import; FormShow
// reads it back.
void TFormCompraRecebimentoXML::boxVinculaCodbarClick()
{
    MsgStatus(S("Salvando..."));
    MsgStatusEscopo fecha;
    QString saida;
    SQL_FlagDB(QStringLiteral("VinculaCodbarCompra"), boxVinculaCodbar->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
               saida);
}
