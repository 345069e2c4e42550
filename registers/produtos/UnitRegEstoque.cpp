/*
 * Runs the product register: a tabbed form whose "edt" controls follow the columns of the tEstoque
 * dataset, plus data the dataset does not carry by itself, namely barcodes, prices by quantity,
 * the item type and the names beside the codes. carregaExtras loads those extras whenever the
 * current record may have changed and keeps the old cost and barcodes for comparison. On saving,
 * ProcAoIniciarF7 checks the screen, then ProcBeforePost completes the record and stores both
 * grids. The consultas table drives the code fields throughout, from building them to validating
 * them. Checks rely on Aviso not returning, so nothing after a refusal runs.
 */
#include "registers/produtos/UnitRegEstoque.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"
#include "maintenance/replication/Replicacao.h"
#include "registers/dados/Produtos.h"
#include "registers/dados/CodigoBarras.h"
#include "registers/produtos/DialogosEstoque.h"
#include "registers/dados/Precificacao.h"
#include "registers/produtos/RegSimples.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Both variables are shared by all instances of the form and are set from outside through the two
// setters below. The path serves one opening only, since FormShow clears it; the function stays
// set and is checked for being empty before each call.
QString arquivoPreenchimento;
std::function<void(int)> abreComposicao;

// The two digits before the dot are what the TIPO column stores: ProcBeforePost cuts them from the
// text and carregaExtras finds the entry by them. Entries can be reworded, but the digits must
// stay, and the first entry is what a product without a type shows.
const QStringList tiposItem = {
    QStringLiteral("00.Mercadoria para Revenda"), QStringLiteral("01.Matéria-Prima"),
    QStringLiteral("02.Embalagem"),               QStringLiteral("03.Produto em Processo"),
    QStringLiteral("04.Produto Acabado"),         QStringLiteral("05.Subproduto"),
    QStringLiteral("06.Produto Intermediário"),   QStringLiteral("07.Material de Uso e Consumo"),
    QStringLiteral("08.Ativo Imobilizado"),       QStringLiteral("09.Serviços"),
    QStringLiteral("10.Outros Insumos"),          QStringLiteral("99.Outras"),
};

// The lookups of the code fields: column, model, panel, register screen,
// restriction of the lookup.
struct Consulta
{
    // For each entry the form needs a dataset column of this name, an edit called "edt" plus the
    // name and a label called "pnl" plus the name.
    const char *coluna;
    const char *modelo;
    const char *tabela;
    const char *campoNome;
    QString rotulo;
    // Null when the lookup may offer the whole table.
    const char *restricao;
};

const QList<Consulta> &consultas()
{
    // Built on first use and kept for the life of the program, so references and pointers to its
    // entries stay valid. A new entry gets its controls from montaPrincipal, its lookup from
    // SaiDoCodigo and its existence check from ProcBeforePost. Only its register screen, if it has
    // one, must be added by hand in SaiDoCodigo.
    static const QList<Consulta> c = {
        {"SUBGRUPO", "tSubgrupo", "subgrupo", "nome", QStringLiteral("Subgrupo:"), nullptr},
        {"LINHA", "tLinha", "linha", "nome", QStringLiteral("Linha:"), nullptr},
        {"ARTIGO", "tArtigo", "artigo", "nome", QStringLiteral("Artigo:"), nullptr},
        {"COLECAO", "tColecao", "colecao", "nome", QStringLiteral("Coleção:"), nullptr},
        {"FORNEC", "tPessoa", "cliente", "nome", QStringLiteral("Fornecedor:"), "cliente.tpcad IN ('F', 'B')"},
        {"FABRIC", "tPessoa", "cliente", "nome", QStringLiteral("Fabricante:"), "cliente.tpcad IN ('F', 'B')"},
        {"ALIQUOTA", "tAliquota", "aliquota", "nome", QStringLiteral("Alíquota ICMS:"), nullptr},
        {"PISCOF", "tPisCof", "piscof", "descricao", QStringLiteral("PIS/Cofins:"), nullptr},
    };
    return c;
}

TTabela &modelo(const char *nome)
{
    // Models already known to the data module are used as they are; the registration below is for
    // the one name that may not be found.
    if (TTabela *m = Dados().Modelo(QString::fromLatin1(nome)))
        return *m;
    // the PIS/COFINS groups have no model of the frame
    if (qstrcmp(nome, "tPisCof") == 0)
        return Dados().RegistraModelo(QString::fromLatin1(nome), QStringLiteral("piscof"), QStringLiteral("codigo"));
    // The function returns a reference and has none to give at this point, so it depends on Aviso
    // leaving by other means than a return.
    Aviso(QStringLiteral("Função indisponível neste momento."));
}

// The name matters: handlers reach most of these fields by it through Controle, and "edt" plus a
// column name ties the field to that column.
TEditNum *numero(QWidget *pai, const QString &nome, int decimais, bool percentual = false)
{
    auto *e = new TEditNum(pai);
    e->setObjectName(nome);
    if (percentual)
        e->SetPercentual(true);
    e->SetDecimais(decimais);
    return e;
}

QString fmt(Currency v, int decimais) { return CurrToStr2(decimais, v); }

}  // namespace

void TFormRegEstoque::SetArquivoPreenchimento(const QString &caminho) { arquivoPreenchimento = caminho; }
void TFormRegEstoque::SetAbreComposicao(std::function<void(int)> abre) { abreComposicao = std::move(abre); }

TFormRegEstoque::TFormRegEstoque(QWidget *parent) : TFormReg(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Produtos"));
    auto *lay = new QVBoxLayout(pnlCampos());
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Código:"), pnlCampos()));
    topo->addWidget(NovoPainel(pnlCampos(), QStringLiteral("edtCODIGO"), 200));
    topo->addWidget(new QLabel(QStringLiteral("Descrição:"), pnlCampos()));
    topo->addWidget(NovoEdit(pnlCampos(), QStringLiteral("edtNOME"), 60), 1);
    lay->addLayout(topo);
    paginas = new QTabWidget(pnlCampos());
    paginas->setObjectName(QStringLiteral("paginas"));
    lay->addWidget(paginas, 1);
    // The tab order is used by number elsewhere: ProcIns goes to page 0, and ProcAoIniciarF7 goes
    // to page 1 for the tax codes and page 3 for the barcodes. Moving a page here means changing
    // those numbers.
    const QList<QPair<QString, void (TFormRegEstoque::*)(QWidget *)>> p = {
        {QStringLiteral("Principal"), &TFormRegEstoque::montaPrincipal},
        {QStringLiteral("Tributação"), &TFormRegEstoque::montaTributacao},
        {QStringLiteral("Preços"), &TFormRegEstoque::montaPrecos},
        {QStringLiteral("Códigos de Barras / Embalagens"), &TFormRegEstoque::montaCodigos},
        {QStringLiteral("Preço por Quantidade"), &TFormRegEstoque::montaPrecoQt},
    };
    for (const auto &[titulo, monta] : p) {
        auto *w = new QWidget(paginas);
        (this->*monta)(w);
        paginas->addTab(w, titulo);
    }

    // the screens opened from the product, beside the function keys
    auto *botoes = new QHBoxLayout;
    const QList<QPair<const char *, QString>> b = {
        {"btnComposicao", QStringLiteral("Composição")}, {"btnTabPreco", QStringLiteral("Tabela de Preço")},
        {"btnEstatistica", QStringLiteral("Estatística")}, {"btnSaldo", QStringLiteral("Estoque")},
        {"btnGradeCor", QStringLiteral("Grade/Cor")}, {"btnImagem", QStringLiteral("Imagem")},
    };
    for (const auto &[nome, texto] : b) {
        auto *btn = new QPushButton(texto, this);
        btn->setObjectName(QString::fromLatin1(nome));
        btn->setAutoDefault(false);
        botoes->addWidget(btn);
    }
    botoes->addStretch();
    // The cast counts on TFormReg having given the form a vertical layout; position 1 puts the
    // buttons right after its first item.
    static_cast<QVBoxLayout *>(layout())->insertLayout(1, botoes);
    // The first six buttons were created just above and the others by the page builders, so this
    // table has to come after both: each connection looks its button up by name.
    const QList<QPair<const char *, void (TFormRegEstoque::*)()>> acoes = {
        {"btnComposicao", &TFormRegEstoque::btnComposicaoClick}, {"btnTabPreco", &TFormRegEstoque::btnTabPrecoClick},
        {"btnEstatistica", &TFormRegEstoque::btnEstatisticaClick}, {"btnSaldo", &TFormRegEstoque::btnSaldoClick},
        {"btnGradeCor", &TFormRegEstoque::btnGradeCorClick}, {"btnImagem", &TFormRegEstoque::btnImagemClick},
        {"btnIncluirCodigo", &TFormRegEstoque::btnIncluirCodigoClick},
        {"btnExcluirCodigo", &TFormRegEstoque::btnExcluirCodigoClick},
        {"btnIncluirPrecoQt", &TFormRegEstoque::btnIncluirPrecoQtClick},
        {"btnExcluirPrecoQt", &TFormRegEstoque::btnExcluirPrecoQtClick},
        {"btnCalcularPreco", &TFormRegEstoque::btnCalcularPrecoClick},
        {"btnCST", &TFormRegEstoque::btnCstClick},
        {"btnCstPisCofins", &TFormRegEstoque::btnCstPisCofinsClick},
    };
    for (const auto &[nome, metodo] : acoes) {
        // The copy is needed because a lambda cannot portably capture a structured binding before
        // C++20.
        auto m = metodo;
        // The click goes through ExecutaProtegido, since the methods stop themselves through Aviso
        // or Abort halfway and that must not escape into Qt's event handling.
        connect(Controle<QPushButton>(QString::fromLatin1(nome)), &QPushButton::clicked, this,
                [this, m] { ExecutaProtegido([this, m] { (this->*m)(); }); });
    }
    // Every code field shares one handler, told apart by its column. editingFinished comes when
    // the field loses focus or Enter is pressed, so the lookup does not run at each key.
    for (const Consulta &c : consultas()) {
        const QString coluna = QString::fromLatin1(c.coluna);
        connect(Controle<QLineEdit>(QStringLiteral("edt") + coluna), &QLineEdit::editingFinished, this,
                [this, coluna] { ExecutaProtegido([this, coluna] { SaiDoCodigo(coluna); }); });
    }
    // These six calls correspond, in the same order, to ProcBeforeIns, ProcIns, ProcAfterEdit,
    // ProcAoIniciarF7, ProcBeforePost and ProcAfterPost overridden below.
    SetModeBeforeIns();
    SetModeIns();
    SetAfterEdit();
    SetModeAoIniciarF7();
    SetBeforePost();
    SetAfterPost();
}

void TFormRegEstoque::montaPrincipal(QWidget *w)
{
    auto *f = new QFormLayout(w);
    f->addRow(QStringLiteral("Descr. Resumida:"), NovoEdit(w, QStringLiteral("edtDESCRESUMO"), 25));
    f->addRow(QStringLiteral("Unidade:"), NovoEdit(w, QStringLiteral("edtUN"), 2));
    // Named "cb" and not "edt", as its text is not the column's value: carregaExtras selects the
    // entry and ProcBeforePost writes the code back.
    cbTIPO = NovaLista(w, QStringLiteral("cbTIPO"), tiposItem);
    f->addRow(QStringLiteral("Tipo do Item:"), cbTIPO);
    f->addRow(QStringLiteral("Situação p/ Venda:"),
              NovaLista(w, QStringLiteral("edtSITUACAO"), {QStringLiteral("A.Ativo"), QStringLiteral("I.Inativo")}));
    f->addRow(QStringLiteral("Situação p/ Compra:"),
              NovaLista(w, QStringLiteral("edtSITUACAOCOMPRA"), {QStringLiteral("A.Ativo"), QStringLiteral("I.Inativo")}));
    for (const Consulta &c : consultas()) {
        const QString coluna = QString::fromLatin1(c.coluna);
        // These two are built on the tax page by montaTributacao. Creating them here as well would
        // give two controls the same name, and lookups by name could reach the wrong one.
        if (coluna == u"ALIQUOTA" || coluna == u"PISCOF")
            continue;
        auto *h = new QHBoxLayout;
        h->addWidget(NovoEditDigitos(w, QStringLiteral("edt") + coluna, 6));
        h->addWidget(NovoPainel(w, QStringLiteral("pnl") + coluna, 200), 1);
        f->addRow(c.rotulo, h);
    }
    f->addRow(QStringLiteral("Cód. Auxiliar 1:"), NovoEdit(w, QStringLiteral("edtCODAUX1"), 15));
    f->addRow(QStringLiteral("Cód. Auxiliar 2:"), NovoEdit(w, QStringLiteral("edtCODAUX2"), 15));
    f->addRow(QStringLiteral("Cód. Auxiliar 3:"), NovoEdit(w, QStringLiteral("edtCODAUX3"), 15));
    f->addRow(QStringLiteral("Vínculo de Embalagem:"), NovoEdit(w, QStringLiteral("edtEMBLINK"), 15));
    f->addRow(QStringLiteral("Peso Bruto:"), numero(w, QStringLiteral("edtPESOB"), 3));
    f->addRow(QStringLiteral("Peso Líquido:"), numero(w, QStringLiteral("edtPESOL"), 3));
    f->addRow(QStringLiteral("Múltiplo de Venda:"), numero(w, QStringLiteral("edtMULTIPLO"), 2));
    f->addRow(QStringLiteral("Estoque Mínimo:"), numero(w, QStringLiteral("edtQUANTM"), 3));
    f->addRow(QStringLiteral("Estoque Máximo:"), numero(w, QStringLiteral("edtQUANTMAX"), 3));
    const QList<QPair<const char *, QString>> caixas = {
        {"edtLOTE", QStringLiteral("Controlar lote do item.")},
        {"edtBALANCA", QStringLiteral("Item de balança.")},
        {"edtDESCITEM", QStringLiteral("Permitir desconto no item.")},
        {"edtCOMISSIONADO", QStringLiteral("Item comissionado.")},
        {"edtCESTA_BASICA", QStringLiteral("Item da cesta básica.")},
    };
    for (const auto &[nome, texto] : caixas) {
        auto *c = new QCheckBox(texto, w);
        c->setObjectName(QString::fromLatin1(nome));
        f->addRow(QString(), c);
    }
}

void TFormRegEstoque::montaTributacao(QWidget *w)
{
    auto *f = new QFormLayout(w);
    f->addRow(QStringLiteral("NCM:"), NovoEditDigitos(w, QStringLiteral("edtCODNCM"), 8));
    f->addRow(QStringLiteral("CEST:"), NovoEditDigitos(w, QStringLiteral("edtCODCEST"), 7));
    f->addRow(QStringLiteral("Gênero:"), NovoEditDigitos(w, QStringLiteral("edtESTGEN"), 2));
    f->addRow(QStringLiteral("Origem:"),
              NovaLista(w, QStringLiteral("edtORIGEM"), {QStringLiteral("0.Nacional"), QStringLiteral("1.Estrangeira - Importação direta"),
                     QStringLiteral("2.Estrangeira - Adquirida no mercado interno"),
                     QStringLiteral("3.Nacional - Conteúdo de importação acima de 40%"),
                     QStringLiteral("4.Nacional - Processos produtivos básicos"),
                     QStringLiteral("5.Nacional - Conteúdo de importação até 40%"),
                     QStringLiteral("6.Estrangeira - Importação direta sem similar nacional"),
                     QStringLiteral("7.Estrangeira - Mercado interno sem similar nacional"),
                     QStringLiteral("8.Nacional - Conteúdo de importação acima de 70%")}));
    auto *h = new QHBoxLayout;
    h->addWidget(NovaLista(w, QStringLiteral("edtICMS_SAI"), {QStringLiteral("T.Tributado"), QStringLiteral("I.Isento"), QStringLiteral("N.Não Tributado"),
                        QStringLiteral("F.Substituição Tributária")}), 1);
    auto *cst = new QPushButton(QStringLiteral("?"), w);
    cst->setObjectName(QStringLiteral("btnCST"));
    h->addWidget(cst);
    f->addRow(QStringLiteral("Tributação ICMS:"), h);
    // The two codes left out by montaPrincipal. Both names are in consultas, so the search below
    // always finds an entry; a name added here without an entry there would leave c null when its
    // caption is read.
    for (const char *coluna : {"ALIQUOTA", "PISCOF"}) {
        const Consulta *c = nullptr;
        for (const Consulta &k : consultas())
            if (qstrcmp(k.coluna, coluna) == 0)
                c = &k;
        auto *l = new QHBoxLayout;
        l->addWidget(NovoEditDigitos(w, QStringLiteral("edt") + QString::fromLatin1(coluna), 4));
        l->addWidget(NovoPainel(w, QStringLiteral("pnl") + QString::fromLatin1(coluna), 200), 1);
        if (qstrcmp(coluna, "PISCOF") == 0) {
            auto *b = new QPushButton(QStringLiteral("?"), w);
            b->setObjectName(QStringLiteral("btnCstPisCofins"));
            l->addWidget(b);
        }
        f->addRow(c->rotulo, l);
    }
    f->addRow(QStringLiteral("Natureza da Receita:"), NovoEditDigitos(w, QStringLiteral("edtNATRECPISCOF"), 6));
    f->addRow(QStringLiteral("Redução ICMS %:"), numero(w, QStringLiteral("edtICMREDUC"), 2, true));
    f->addRow(QStringLiteral("Margem Subst. %:"), numero(w, QStringLiteral("edtMRGSUBST"), 2, true));
    f->addRow(QStringLiteral("IPI %:"), numero(w, QStringLiteral("edtIPI"), 2, true));
}

void TFormRegEstoque::montaPrecos(QWidget *w)
{
    auto *f = new QFormLayout(w);
    // A label and not an edit: the previous cost is not typed, it is filled by ProcBeforePost when
    // the cost changes.
    auto *ant = NovoPainel(w, QStringLiteral("edtCUSTOANT"), 200);
    f->addRow(QStringLiteral("Custo Anterior:"), ant);
    f->addRow(QStringLiteral("Custo:"), numero(w, QStringLiteral("edtCUSTO"), 4));
    f->addRow(QStringLiteral("Custo Fixo %:"), numero(w, QStringLiteral("edtCUSTOFIXO"), 2, true));
    f->addRow(QStringLiteral("Lucro %:"), numero(w, QStringLiteral("edtLUCRO"), 2, true));
    f->addRow(QStringLiteral("Venda:"), numero(w, QStringLiteral("edtVENDA"), 2));
    f->addRow(QStringLiteral("Comissão %:"), numero(w, QStringLiteral("edtCOMISSAO"), 2, true));
    auto *calc = new QPushButton(QStringLiteral("Calcular Preço de Venda"), w);
    calc->setObjectName(QStringLiteral("btnCalcularPreco"));
    f->addRow(QString(), calc);
    // Filled by btnCalcularPrecoClick with the parts of the computed price and emptied by
    // carregaExtras, so it does not describe another product.
    lblComposicao = new QLabel(w);
    lblComposicao->setObjectName(QStringLiteral("lblComposicao"));
    f->addRow(QString(), lblComposicao);
}

void TFormRegEstoque::montaCodigos(QWidget *w)
{
    auto *v = new QVBoxLayout(w);
    auto *g = new QGridLayout;
    // Captions, entry fields and grid headings follow one order, barcode first and note last. The
    // cells are read and written by these positions in carregaExtras, lePreenchimento,
    // btnIncluirCodigoClick and gravaCodigos, so a new column touches all of them.
    const QStringList rotulos = {QStringLiteral("Código de Barras:"), QStringLiteral("Fator:"), QStringLiteral("Un.:"),
                                 QStringLiteral("Dif. Venda %:"), QStringLiteral("Venda Emb.:"), QStringLiteral("Obs.:")};
    for (int i = 0; i < rotulos.size(); ++i)
        g->addWidget(new QLabel(rotulos[i], w), 0, i);
    edtNovoEan = NovoEdit(w, QStringLiteral("edtNovoEan"), 14);
    edtNovoFator = numero(w, QStringLiteral("edtNovoFator"), 3);
    edtNovoUn = NovoEdit(w, QStringLiteral("edtNovoUn"), 2);
    edtNovoDif = numero(w, QStringLiteral("edtNovoDif"), 4, true);
    // The difference from the sale price may go either way, so this field accepts values below
    // zero.
    edtNovoDif->SetNegativo(true);
    edtNovoVendaEmb = numero(w, QStringLiteral("edtNovoVendaEmb"), 2);
    edtNovoObs = NovoEdit(w, QStringLiteral("edtNovoObs"), 20);
    const QList<QWidget *> campos = {edtNovoEan, edtNovoFator, edtNovoUn, edtNovoDif, edtNovoVendaEmb, edtNovoObs};
    for (int i = 0; i < campos.size(); ++i)
        g->addWidget(campos[i], 1, i);
    auto *inc = new QPushButton(QStringLiteral("Incluir"), w);
    inc->setObjectName(QStringLiteral("btnIncluirCodigo"));
    auto *exc = new QPushButton(QStringLiteral("Excluir"), w);
    exc->setObjectName(QStringLiteral("btnExcluirCodigo"));
    // The fields take columns 0 to 5 of the second row, which places the two buttons in columns 6
    // and 7.
    g->addWidget(inc, 1, int(campos.size()));
    g->addWidget(exc, 1, int(campos.size()) + 1);
    v->addLayout(g);
    gridCodigos = new tGrade(w);
    gridCodigos->setObjectName(QStringLiteral("gridCodigos"));
    gridCodigos->SetColunas({QStringLiteral("Código de Barras"), QStringLiteral("Fator"), QStringLiteral("Un."),
                             QStringLiteral("Dif. Venda %"), QStringLiteral("Venda Emb."), QStringLiteral("Obs.")});
    gridCodigos->SetLarguras({150, 80, 50, 90, 90, 200});
    gridCodigos->ExpandirColuna(5);
    v->addWidget(gridCodigos, 1);
}

void TFormRegEstoque::montaPrecoQt(QWidget *w)
{
    auto *v = new QVBoxLayout(w);
    auto *h = new QHBoxLayout;
    edtQtQuant = numero(w, QStringLiteral("edtQtQuant"), 3);
    edtQtValor = numero(w, QStringLiteral("edtQtValor"), 2);
    h->addWidget(new QLabel(QStringLiteral("A partir de:"), w));
    h->addWidget(edtQtQuant);
    h->addWidget(new QLabel(QStringLiteral("Valor:"), w));
    h->addWidget(edtQtValor);
    auto *inc = new QPushButton(QStringLiteral("Incluir"), w);
    inc->setObjectName(QStringLiteral("btnIncluirPrecoQt"));
    auto *exc = new QPushButton(QStringLiteral("Excluir"), w);
    exc->setObjectName(QStringLiteral("btnExcluirPrecoQt"));
    h->addWidget(inc);
    h->addWidget(exc);
    h->addStretch();
    v->addLayout(h);
    gridPrecoQt = new tGrade(w);
    gridPrecoQt->setObjectName(QStringLiteral("gridPrecoQt"));
    // The discount has no entry field: btnIncluirPrecoQtClick works it out from the sale price and
    // the value typed.
    gridPrecoQt->SetColunas({QStringLiteral("Quantidade"), QStringLiteral("Valor"), QStringLiteral("% Desc.")});
    v->addWidget(gridPrecoQt, 1);
}

// ---- show and the record's extras ----------------------------------------------------

void TFormRegEstoque::FormShow()
{
    // The dataset and its key column are set before the base FormShow runs, which works on them.
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tEstoque")), QStringLiteral("CODIGO"));
    ExigeColunasRotuladas({{"NOME", "Descrição"}, {"UN", "Unidade"}});
    // Fields and buttons of features turned off in the configuration are hidden, not removed,
    // because other code still finds them by name.
    Controle(QStringLiteral("edtLOTE"))->setVisible(tConfig::EST_LOTE());
    Controle(QStringLiteral("btnGradeCor"))->setVisible(tConfig::Est_GradeCor());
    Controle(QStringLiteral("btnTabPreco"))->setVisible(tConfig::AtTabPreco());
    // The path is taken and cleared before anything else can fail, so a file meant for this
    // opening is not picked up by the next product form.
    const QString arquivo = arquivoPreenchimento;
    arquivoPreenchimento.clear();
    TFormReg::FormShow();
    // The file is used only when the form was opened with tag -1; with another tag it is dropped,
    // having been cleared already. It comes after the base FormShow so that its values are laid
    // over a form already prepared.
    if (Tag() == -1 && !arquivo.isEmpty()) {
        arquivoPreenchimento = arquivo;
        // lePreenchimento reads the path from the shared variable, so it is put back just for that
        // call. The guard clears it again even if the reading ends in an exception.
        const auto limpa = qScopeGuard([this] { arquivoPreenchimento.clear(); });
        lePreenchimento();
    }
}

void TFormRegEstoque::lePreenchimento()
{
    // Each value in the file is optional, and one that is absent leaves its control as it was.
    PreenchimentoProduto p;
    if (!Produto_LePreenchimento(arquivoPreenchimento, p))
        return;
    if (p.nome)
        Controle<QLineEdit>(QStringLiteral("edtNOME"))->setText(*p.nome);
    if (p.un)
        Controle<QLineEdit>(QStringLiteral("edtUN"))->setText(*p.un);
    if (p.codNcm)
        Controle<QLineEdit>(QStringLiteral("edtCODNCM"))->setText(*p.codNcm);
    if (p.estGen)
        Controle<QLineEdit>(QStringLiteral("edtESTGEN"))->setText(*p.estGen);
    if (p.custo)
        Controle<TEditNum>(QStringLiteral("edtCUSTO"))->SetValor(*p.custo);
    // The unit comes from edtUN, which is why the barcode is added after the unit was filled
    // above. The row gets factor 1, no difference and no package price. The barcode's check digit
    // and owner are verified at saving time by ProcAoIniciarF7.
    if (!p.ean.isEmpty() && !gridCodigos->Locate(0, p.ean))
        gridCodigos->Adicionar({p.ean, CurrToStr2(3, Currency(1)), Controle<QLineEdit>(QStringLiteral("edtUN"))->text(),
                                CurrToStr2(4, Currency()), CurrToStr2(2, Currency()), QString()});
}

int TFormRegEstoque::codigoAtual() const
{
    // Gives 0 for a closed or empty dataset, and callers treat 0 as no product chosen.
    TTabela &ds = cliDtSet();
    if (!ds.Active() || ds.IsEmpty())
        return 0;
    return ds.FieldByName(QStringLiteral("CODIGO")).AsInteger();
}

void TFormRegEstoque::carregaExtras()
{
    // Both grids and the remembered barcodes are emptied first, so that a new product, or one
    // without rows, does not keep those of the product shown before.
    gridCodigos->Limpar();
    gridPrecoQt->Limpar();
    codigosAntes_.clear();
    lblComposicao->clear();
    const int codigo = codigoAtual();
    TTabela &ds = cliDtSet();
    const QString tipo = ds.Active() && !ds.IsEmpty() ? ds.FieldByName(QStringLiteral("TIPO")).AsString().trimmed() : QString();
    // The cost as it stands before the user changes it. ProcBeforePost compares the saved cost
    // with this value, so it must be taken when editing starts and again after each save.
    custoAntes_ = ds.Active() && !ds.IsEmpty() ? ds.FieldByName(QStringLiteral("CUSTO")).AsCurrency() : Currency();
    cbTIPO->setCurrentIndex(0);
    // The stored type is padded to two digits before the comparison: "1" becomes "01" and selects
    // "01.Matéria-Prima". An empty or unknown type leaves the first entry selected.
    for (int i = 0; i < cbTIPO->count(); ++i)
        if (!tipo.isEmpty() && cbTIPO->itemText(i).startsWith(tipo.rightJustified(2, u'0')))
            cbTIPO->setCurrentIndex(i);
    if (codigo <= 0) {
        // a new product shows no names left over from the one before
        preencheNomes();
        return;
    }
    for (const CodigoBarrasProduto &c : Produto_CodigosBarras(codigo, SessaoAtual().codFilial)) {
        // The barcodes as stored, which gravaCodigos later compares with the grid to decide
        // whether a change is logged.
        codigosAntes_ << c.ean;
        gridCodigos->Adicionar({c.ean, fmt(c.fator, 3), c.un, fmt(c.difVenda, 4), fmt(c.vendaEmb, 2), c.obs});
    }
    for (const PrecoPorQuantidade &p : Produto_PrecosPorQuantidade(codigo))
        gridPrecoQt->Adicionar({fmt(p.quant, 3), fmt(p.valor, 2), fmt(p.percDesc, 2)});
    preencheNomes();
}

void TFormRegEstoque::preencheNomes()
{
    for (const Consulta &c : consultas()) {
        const QString coluna = QString::fromLatin1(c.coluna);
        auto *painel = Controle<QLabel>(QStringLiteral("pnl") + coluna);
        // The code is read from the control and not from the dataset, so the controls must already
        // show the record when this runs. A code without a name found leaves its panel empty.
        const int codigo = StrToInt2(Controle<QLineEdit>(QStringLiteral("edt") + coluna)->text());
        const QString nome = Cadastro_NomeDoCodigo(QString::fromLatin1(c.tabela), QString::fromLatin1(c.campoNome), codigo);
        painel->setText(nome.isEmpty() ? QString() : u' ' + nome + u' ');
    }
}

// a destination branch creates no product of the head office's register
void TFormRegEstoque::ProcBeforeIns()
{
    if (!checkCadDescart(QStringLiteral("ESTOQUE")))
        Aviso(QStringLiteral("Não é possível efetuar o cadastro.\nSolicite o registro a matriz."));
}

void TFormRegEstoque::ProcIns()
{
    // Clears the previous product's extras before the defaults are set: active for sale and
    // purchase, taxed ICMS, origin 0 and discount allowed.
    carregaExtras();
    Controle<QComboBox>(QStringLiteral("edtSITUACAO"))->setCurrentIndex(0);
    Controle<QComboBox>(QStringLiteral("edtSITUACAOCOMPRA"))->setCurrentIndex(0);
    Controle<QComboBox>(QStringLiteral("edtICMS_SAI"))->setCurrentIndex(0);
    Controle<QComboBox>(QStringLiteral("edtORIGEM"))->setCurrentIndex(0);
    Controle<QCheckBox>(QStringLiteral("edtDESCITEM"))->setChecked(true);
    paginas->setCurrentIndex(0);
}

void TFormRegEstoque::ProcAfterEdit() { carregaExtras(); }

// The base action runs first because it may change the current record; the extras are then read
// for whatever record it left. mF6Click follows the same order.
void TFormRegEstoque::mF2Click()
{
    TFormReg::mF2Click();
    carregaExtras();
}

void TFormRegEstoque::mF6Click()
{
    TFormReg::mF6Click();
    carregaExtras();
}

void TFormRegEstoque::ProcAfterPost() { carregaExtras(); }

void TFormRegEstoque::SaiDoCodigo(const QString &coluna)
{
    auto *edit = Controle<QLineEdit>(QStringLiteral("edt") + coluna);
    auto *pnl = Controle<QLabel>(QStringLiteral("pnl") + coluna);
    // A field left empty opens no lookup; only the name beside it is cleared.
    if (!edit || edit->text().trimmed().isEmpty()) {
        if (pnl)
            pnl->clear();
        return;
    }
    for (const Consulta &c : consultas()) {
        if (coluna.compare(QString::fromLatin1(c.coluna), Qt::CaseInsensitive) != 0)
            continue;
        // Four of the codes have a register screen to offer from the lookup; for the others
        // cadastro stays empty.
        AbreCadastro cadastro;
        if (coluna == u"SUBGRUPO")
            cadastro = CadastroDe<TFormRegSubGrupo>();
        else if (coluna == u"LINHA")
            cadastro = CadastroDe<TFormRegLinha>();
        else if (coluna == u"ARTIGO")
            cadastro = CadastroDe<TFormRegArtigo>();
        else if (coluna == u"COLECAO")
            cadastro = CadastroDe<TFormRegColecao>();
        // The restriction is not passed to reg_Browser: it acts by existing while the lookup runs.
        // It is therefore declared outside the condition, so that it lives until the call has
        // ended.
        std::unique_ptr<RestricaoConsulta> r;
        if (c.restricao)
            r = std::make_unique<RestricaoConsulta>(QString::fromLatin1(c.restricao));
        // Columns and targets pair up by position: the code goes to the edit and the name to the
        // panel.
        reg_Browser(modelo(c.modelo), edit->text(), {QStringLiteral("CODIGO"), QString::fromLatin1(c.campoNome).toUpper()},
                    {edit, pnl}, cadastro);
    }
}

// ---- barcodes and prices by quantity ------------------------------------------------

QStringList TFormRegEstoque::codigosDaGrade() const
{
    // Row 0 is skipped and blank cells are left out. The result serves the duplicate check, the
    // checks before saving and the change log.
    QStringList r;
    for (int i = 1; i < gridCodigos->RowCount(); ++i)
        if (!gridCodigos->Cells(0, i).trimmed().isEmpty())
            r << gridCodigos->Cells(0, i).trimmed();
    return r;
}

void TFormRegEstoque::btnIncluirCodigoClick()
{
    // The grid is stored only when the product is saved, so rows may change only while the record
    // is being inserted or edited.
    const EstadoDataSet e = cliDtSet().State();
    if (e != EstadoDataSet::Inserindo && e != EstadoDataSet::Editando)
        Aviso(QStringLiteral("Edite ou inclua o produto para alterar seus códigos de barras."));
    // Trimmed and put in upper case before the checks, so the same code typed in another case
    // still counts as a duplicate.
    const QString ean = edtNovoEan->text().trimmed().toUpper();
    VerificaEdits({edtNovoEan}, {QStringLiteral("Código de Barras")});
    if (!CodigoBarrasValido(ean)) {
        edtNovoEan->setFocus();
        Aviso(QStringLiteral("Código de barras inválido: o dígito verificador não confere."));
    }
    // Only this product's own grid is searched here. Whether another product has the barcode is
    // checked by ProcAoIniciarF7 on saving.
    if (codigosDaGrade().contains(ean))
        Aviso(QStringLiteral("Código de barras já informado."));
    Currency fator = edtNovoFator->Valor();
    // A factor left at zero means one unit per barcode.
    if (fator.isZero())
        fator = Currency(1);
    // Without a unit typed, the barcode takes the product's own unit.
    const QString un = edtNovoUn->text().trimmed().isEmpty() ? Controle<QLineEdit>(QStringLiteral("edtUN"))->text().trimmed()
                                                              : edtNovoUn->text().trimmed().toUpper();
    gridCodigos->Adicionar({ean, fmt(fator, 3), un, fmt(edtNovoDif->Valor(), 4), fmt(edtNovoVendaEmb->Valor(), 2),
                            edtNovoObs->text().trimmed()});
    for (QLineEdit *l : {edtNovoEan, edtNovoUn, edtNovoObs})
        l->clear();
    for (TEditNum *n : {edtNovoFator, edtNovoDif, edtNovoVendaEmb})
        n->SetValor(Currency());
    // Back to the first field, so several barcodes can be entered in a row.
    edtNovoEan->setFocus();
}

void TFormRegEstoque::btnExcluirCodigoClick()
{
    const EstadoDataSet e = cliDtSet().State();
    if (e != EstadoDataSet::Inserindo && e != EstadoDataSet::Editando)
        Aviso(QStringLiteral("Edite ou inclua o produto para alterar seus códigos de barras."));
    if (gridCodigos->Vazia())
        Aviso(QStringLiteral("Registro não selecionado."));
    gridCodigos->ExcluirLinha();
}

void TFormRegEstoque::btnIncluirPrecoQtClick()
{
    const EstadoDataSet e = cliDtSet().State();
    if (e != EstadoDataSet::Inserindo && e != EstadoDataSet::Editando)
        Aviso(QStringLiteral("Edite ou inclua o produto para alterar seus preços por quantidade."));
    VerificaEdits({edtQtQuant, edtQtValor}, {QStringLiteral("Quantidade"), QStringLiteral("Valor")});
    // Written with the same three decimals as the rows loaded by carregaExtras, because Locate
    // compares the text of the cell: 10 and 10.000 must give one text to be seen as the same
    // quantity.
    const QString qt = fmt(edtQtQuant->Valor(), 3);
    if (gridPrecoQt->Locate(0, qt))
        Aviso(QStringLiteral("Quantidade já informada."));
    const Currency venda = Controle<TEditNum>(QStringLiteral("edtVENDA"))->Valor();
    // The discount as a percentage of the sale price on screen: with a sale price of 20.00 and a
    // value of 18.00 it is (20 - 18) * 100 / 20 = 10.00. A value above the sale price gives a
    // negative discount, and a sale price of zero gives 0 instead of a division by zero.
    const Currency desc = venda.isZero() ? Currency() : ((venda - edtQtValor->Valor()) * Currency(100) / venda).rounded(2);
    gridPrecoQt->Adicionar({qt, fmt(edtQtValor->Valor(), 2), fmt(desc, 2)});
    edtQtQuant->SetValor(Currency());
    edtQtValor->SetValor(Currency());
}

void TFormRegEstoque::btnExcluirPrecoQtClick()
{
    if (gridPrecoQt->Vazia())
        Aviso(QStringLiteral("Registro não selecionado."));
    gridPrecoQt->ExcluirLinha();
}

void TFormRegEstoque::btnCalcularPrecoClick()
{
    // Values come from the controls, so the calculation follows what is typed even before it is
    // saved.
    auto v = [&](const char *n) { return Controle<TEditNum>(QString::fromLatin1(n))->Valor(); };
    Currency pis, cofins, icms;
    // The rates start at zero and stay there when no code is given or no row is found, so a
    // missing tax code simply adds nothing to the price.
    const int piscof = StrToInt2(Controle<QLineEdit>(QStringLiteral("edtPISCOF"))->text());
    if (piscof > 0 && SQL_Consulta(QStringLiteral("SELECT aliqpis, aliqcofins FROM piscof WHERE codigo = :c"),
                                   {{QStringLiteral("c"), piscof}}, &Dados().tQry3) > 0) {
        // Both rates are copied at once because the ICMS query below reuses the same query object.
        pis = Dados().tQry3.Fields(0).AsCurrency();
        cofins = Dados().tQry3.Fields(1).AsCurrency();
    }
    const int aliquota = StrToInt2(Controle<QLineEdit>(QStringLiteral("edtALIQUOTA"))->text());
    // ICMS enters the price only for a taxed product ("T") with a rate code; exempt, untaxed and
    // substitution items are computed with 0.
    if (Controle<QComboBox>(QStringLiteral("edtICMS_SAI"))->currentText().startsWith(u'T') && aliquota > 0 &&
        SQL_Consulta(QStringLiteral("SELECT valor FROM aliquota WHERE codigo = :c"), {{QStringLiteral("c"), aliquota}},
                     &Dados().tQry3) > 0)
        icms = Dados().tQry3.Fields(0).AsCurrency();
    tPrecificacao p;
    if (!p.Calcula(v("edtVENDA"), v("edtLUCRO"), cofins, pis, icms, v("edtCUSTOFIXO"), v("edtCUSTO")))
        Aviso(p.ErroCalculo());
    const tComposicaoPreco &s = p.GetSugerido();
    // The suggested price replaces the one typed in the field, but only on screen; it reaches the
    // product when the record is saved.
    Controle<TEditNum>(QStringLiteral("edtVENDA"))->SetValor(s.venda);
    lblComposicao->setText(QStringLiteral("Custo %1 + Custo Fixo %2 + ICMS %3 + PIS %4 + COFINS %5 + Lucro %6 = %7")
                               .arg(fmt(s.custo, 2), fmt(s.custoFixo, 2), fmt(s.icms, 2), fmt(s.pis, 2),
                                    fmt(s.cofins, 2), fmt(s.lucro, 2), fmt(s.venda, 2)));
}

// ---- save ----------------------------------------------------------------------------

void TFormRegEstoque::ProcAoIniciarF7()
{
    const QString ncm = Controle<QLineEdit>(QStringLiteral("edtCODNCM"))->text().trimmed();
    // An empty NCM is accepted. Otherwise it must have exactly 8 characters, all digits: comparing
    // the text with its digits alone catches a pasted separator that the length would let through.
    if (!ncm.isEmpty() && (ncm.size() != 8 || soNumero(ncm) != ncm)) {
        // The page is brought forward before the focus is set, so the field being refused is
        // visible when the message appears.
        paginas->setCurrentIndex(1);
        Controle(QStringLiteral("edtCODNCM"))->setFocus();
        Aviso(QStringLiteral("O NCM deve conter 8 dígitos."));
    }
    const QString cest = Controle<QLineEdit>(QStringLiteral("edtCODCEST"))->text().trimmed();
    if (!cest.isEmpty() && cest.size() != 7) {
        paginas->setCurrentIndex(1);
        Controle(QStringLiteral("edtCODCEST"))->setFocus();
        Aviso(QStringLiteral("O CEST deve conter 7 dígitos."));
    }
    if (Controle<TEditNum>(QStringLiteral("edtVENDA"))->Valor() < Currency())
        Aviso(QStringLiteral("O preço de venda não pode ser negativo."));
    // a barcode belongs to one product only
    const int codigo = cliDtSet().State() == EstadoDataSet::Inserindo ? 0 : codigoAtual();
    // Barcodes are checked again here because not all rows pass through btnIncluirCodigoClick:
    // some come from the database and one may come from the filling file. While editing, the
    // product's own code goes along in the search; a product being inserted sends 0.
    for (const QString &ean : codigosDaGrade()) {
        if (!CodigoBarrasValido(ean)) {
            paginas->setCurrentIndex(3);
            Aviso(QStringLiteral("Código de barras %1 inválido: o dígito verificador não confere.").arg(ean));
        }
        QString dono, nome;
        if (Produto_DonoDoCodigoBarras(ean, codigo, &dono, &nome)) {
            paginas->setCurrentIndex(3);
            Aviso(QStringLiteral("Código de barras %1 já cadastrado no produto %2 - %3.").arg(ean, dono, nome));
        }
    }
}

void TFormRegEstoque::ProcBeforePost()
{
    TTabela &ds = cliDtSet();
    const bool inclusao = ds.State() == EstadoDataSet::Inserindo;
    // One clock reading serves both dates, so a new product has the same moment in CADASTRO and
    // ALTERADO.
    const QDateTime agora = SQL_AcertaRelogio();
    // The first two characters are the code: "04.Produto Acabado" is stored as "04".
    ds.FieldByName(QStringLiteral("TIPO")).SetAsString(cbTIPO->currentText().left(2));
    if (inclusao)
        ds.FieldByName(QStringLiteral("CADASTRO")).SetAsDateTime(agora);
    ds.FieldByName(QStringLiteral("ALTERADO")).SetAsDateTime(agora);
    ds.FieldByName(QStringLiteral("USERATU")).SetAsInteger(SessaoAtual().codUsuario);
    // the cost replaced becomes the previous cost
    const Currency custo = ds.FieldByName(QStringLiteral("CUSTO")).AsCurrency();
    // A cost loaded as 10.00 and saved as 12.00 leaves 10.00 in CUSTOANT. A new product has no
    // cost to replace, and an unchanged cost keeps the earlier CUSTOANT.
    if (!inclusao && custo != custoAntes_)
        ds.FieldByName(QStringLiteral("CUSTOANT")).SetAsCurrency(custoAntes_);
    // a code left empty is no reference at all; a code typed must exist
    for (const Consulta &c : consultas()) {
        TField &f = ds.FieldByName(QString::fromLatin1(c.coluna));
        const int valor = f.AsInteger();
        // A typed 0 counts as empty too: the column becomes null and the existence check is
        // skipped.
        if (valor == 0) {
            f.Clear();
            continue;
        }
        if (!Cadastro_CodigoExiste(QString::fromLatin1(c.tabela), valor)) {
            Aviso(QStringLiteral("%1 código %2 não cadastrado.").arg(c.rotulo).arg(valor));
        }
    }
    // The dataset must already carry the product's code at this point, since both grids are stored
    // under it. They come after the checks above, so a refused code stops the save before either
    // grid is written.
    const int codigo = ds.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    gravaCodigos(codigo);
    gravaPrecosQt(codigo);
}

void TFormRegEstoque::gravaCodigos(int codigo)
{
    const QStringList agora = codigosDaGrade();
    QList<CodigoBarrasProduto> codigos;
    // The grid is the only holder of these rows until now, so numbers are converted back from the
    // cell texts and keep no more decimals than the cells show.
    for (int i = 1; i < gridCodigos->RowCount(); ++i)
        codigos.append({gridCodigos->Cells(0, i).trimmed(), StrToCurr2(gridCodigos->Cells(1, i)),
                        gridCodigos->Cells(2, i).trimmed(), StrToCurr2(gridCodigos->Cells(3, i)),
                        StrToCurr2(gridCodigos->Cells(4, i)), gridCodigos->Cells(5, i).trimmed()});
    Produto_GravaCodigosBarras(codigo, SessaoAtual().codFilial, codigos);
    // the barcodes are not columns of the product: their change is logged apart
    QStringList antes = codigosAntes_, depois = agora;
    // Both lists are sorted so that the same barcodes in another order do not count as a change.
    // Only the codes are compared, and a product being inserted logs nothing, having no earlier
    // list. Replacing A by C in "A,B" logs "A,B" and "B,C".
    antes.sort();
    depois.sort();
    if (antes != depois && cliDtSet().State() != EstadoDataSet::Inserindo) {
        tStoredProc sp(&Dados());
        sp.SetProcedureName(QStringLiteral("usp_IncluiLogCad"));
        sp.SetParams({QStringLiteral("ESTOQUE"), QStringLiteral("ESTCOD"), codigo, antes.join(u','), depois.join(u','),
                      SessaoAtual().codUsuario});
        sp.ExecProc();
    }
}

void TFormRegEstoque::gravaPrecosQt(int codigo)
{
    QList<PrecoPorQuantidade> precos;
    // Rows without a quantity are left out, and the list is handed over even when it ends up
    // empty.
    for (int i = 1; i < gridPrecoQt->RowCount(); ++i)
        if (!gridPrecoQt->Cells(0, i).trimmed().isEmpty())
            precos.append({StrToCurr2(gridPrecoQt->Cells(0, i)), StrToCurr2(gridPrecoQt->Cells(1, i)),
                           StrToCurr2(gridPrecoQt->Cells(2, i))});
    Produto_GravaPrecosPorQuantidade(codigo, precos);
}

// ---- delete ----------------------------------------------------------------------------

void TFormRegEstoque::mF3Click()
{
    const int codigo = codigoAtual();
    // The check applies only while browsing with a product selected; in any other state the base
    // method decides what the key does. It comes first so that a product with movement never
    // reaches the deletion.
    if (codigo > 0 && cliDtSet().State() == EstadoDataSet::Navegando && Produto_TemMovimentacao(codigo))
        Aviso(QStringLiteral("Este produto possui movimentação, documentos ou saldo em estoque e não pode ser "
                             "excluído.\nPara retirá-lo de uso, altere sua situação para Inativo."));
    TFormReg::mF3Click();
}

// ---- the screens opened from the product ------------------------------------------------

void TFormRegEstoque::btnComposicaoClick()
{
    const int codigo = codigoAtual();
    if (codigo <= 0)
        Aviso(QStringLiteral("Selecione um produto de composição"));
    // Calling an empty std::function would throw, so the missing screen is reported in plain words
    // instead.
    if (!abreComposicao)
        Aviso(QStringLiteral("Função indisponível neste momento."));
    abreComposicao(codigo);
}

namespace {

int exigeProduto(int codigo)
{
    // Guards the buttons below that need a product: Aviso leaves here, so the screen is not opened
    // with code 0.
    if (codigo <= 0)
        Aviso(QStringLiteral("Registro não selecionado."));
    return codigo;
}

}  // namespace

void TFormRegEstoque::btnTabPrecoClick() { AbrirForm<TFormRegEstoqueTabpreco>(exigeProduto(codigoAtual())); }
void TFormRegEstoque::btnEstatisticaClick() { AbrirForm<TFormEstEstatist>(exigeProduto(codigoAtual())); }
void TFormRegEstoque::btnGradeCorClick() { AbrirForm<TFormRegEstoqueConfGradeCor>(exigeProduto(codigoAtual())); }
void TFormRegEstoque::btnSaldoClick() { AbrirForm<TFormRegEstoqueSaldoDep>(exigeProduto(codigoAtual())); }
void TFormRegEstoque::btnImagemClick()
{
    const int codigo = exigeProduto(codigoAtual());
    const QString pasta = tConfig::PastaImagens();
    // Checked before the file dialog, so the user does not pick an image that could not be stored.
    if (pasta.isEmpty())
        Aviso(QStringLiteral("Pasta de imagens não configurada (PathOnLine)."));
    const QString origem = Dialogos::SelecionaArquivo(QStringLiteral("Imagem do Produto"),
                                                      QStringLiteral("Imagens (*.jpg *.jpeg *.ico)"));
    if (origem.isEmpty())
        Abort();
    // The extension is checked again because a dialog filter alone does not guarantee it. It is
    // put in lower case first: "Foto.JPG" is accepted and becomes ITEM_42.jpg for product 42.
    const QString ext = QFileInfo(origem).suffix().toLower();
    if (ext != u"jpg" && ext != u"jpeg" && ext != u"ico")
        Aviso(QStringLiteral("Formato de imagem não suportado. Utilize jpg, jpeg ou ico."));
    // the name comes from the product's code only, so the copy stays in the image folder
    QDir dir(pasta);
    // Creates the folder when it does not exist yet and succeeds when it already does.
    if (!dir.mkpath(QStringLiteral(".")))
        Aviso(QStringLiteral("Não foi possível acessar a pasta de imagens."));
    // QFile::copy does not overwrite an existing file, so the former image goes first. All three
    // extensions are tried, otherwise an old ITEM_42.ico would remain beside a new ITEM_42.jpg.
    for (const char *e : {"jpg", "jpeg", "ico"})
        QFile::remove(dir.filePath(QStringLiteral("ITEM_%1.%2").arg(codigo).arg(QString::fromLatin1(e))));
    if (!QFile::copy(origem, dir.filePath(QStringLiteral("ITEM_%1.%2").arg(codigo).arg(ext))))
        Aviso(QStringLiteral("Não foi possível copiar a imagem para a pasta de imagens."));
    Alo(QStringLiteral("Imagem vinculada ao produto."));
}

// These two screens need no product selected, so they get 0 and skip exigeProduto.
void TFormRegEstoque::btnCstClick() { AbrirForm<TFormRegEstoqueCST>(0); }
void TFormRegEstoque::btnCstPisCofinsClick() { AbrirForm<TFormRegEstoqueCstPisCofins>(0); }
