/*
 * Maintains label layouts and the components placed on them, through two forms. TFormEtiq_Cad
 * edits the layout record, from its source table and page measures to an optional SQL text, and
 * also exports, imports and opens the component form with the layout's code. TFormEtiq_Componentes
 * takes that code as its Tag, lists the components in a read-only grid and edits one at a time in
 * a panel. Its grid columns, loading, editing and saving share one column order. idAtual_ and
 * linhaEditada_ tell a new component from an existing one between opening the panel and saving.
 */
#include "registers/labels/UnitEtiq_Cad.h"

#include "registers/dados/EtiqTrabalho.h"

#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/db/EmTransacao.h"
#include "registers/labels/Etiq.h"
#include "registers/labels/EtiqBotoes.h"
#include "registers/dados/EtiqArquivo.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// This text is both the combo entry and the key by which the form recognises the source, so the
// list, the index handler and ProcBeforePost must share the one constant.
const QString kExpedicao = QStringLiteral("Expedição (Entrega)");
// Source codes whose components have a position in a header, body or footer. The list is split at
// the semicolons and compared whole.
const QString kDocumentos = QStringLiteral("V;E;S;M;D;O;I;1");

// The leading character of an entry is what btnSalvarClick stores, and entradaPorCodigo finds the
// entry again from it. Renumbering an entry would change the meaning of saved components.
const QStringList kComp = {"1. QRExpr", "2. QRShape", "3. QRImage", "4. QRCodbar"};
// The first letters E, D and C are the stored values, while carrega picks the entries by index, so
// both the order and the initials matter.
const QStringList kAlinhamento = {"Esquerda", "Direita", "Centralizado"};
const QStringList kEstilo = {"1. Nenhum", "2. Negrito", "3. Itálico", "4. Negrito/Itálico"};
const QStringList kPosicao = {"1.Cabeçalho", "2.Corpo", "3.Rodapé"};

TEditNum *numero(QWidget *pai, const QString &nome, int decimais)
{
    auto *e = new TEditNum(pai);
    e->setObjectName(nome);
    e->SetDecimais(decimais);
    e->setMaxLength(14);
    return e;
}

// Matches by prefix and returns the first hit, so "2" finds "2.Corpo". An empty code is a prefix
// of any text and would return the first entry; a caller that wants no match has to pass something
// else.
QString entradaPorCodigo(const QStringList &entradas, const QString &codigo)
{
    for (const QString &e : entradas)
        if (e.startsWith(codigo)) return e;
    return QString();
}

} // namespace

// The order carries meaning: AtualizaTabela shows the band controls for the entries that come
// after Receber. The texts are also keys in btnSqlPadraoClick, so a renamed entry must be renamed
// there too.
QStringList EtiqEntradasTabela()
{
    return {QStringLiteral("Clientes"), QStringLiteral("Fornecedores"), QStringLiteral("Produtos"), QStringLiteral("Receber"),
            QStringLiteral("Orçamento (Atacado)"), QStringLiteral("Venda (Atacado)"), QStringLiteral("Emis.Consignação"),
            QStringLiteral("Solic.Compra (Pedido)"), QStringLiteral("Movimentação Interna"), QStringLiteral("DAV"),
            QStringLiteral("Imp.Entrega"), kExpedicao, QStringLiteral("Atacarejo (Produtos)")};
}

// ---- TFormEtiq_Cad ------------------------------------------------------------------

TFormEtiq_Cad::TFormEtiq_Cad(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormEtiq_Cad"));
    setWindowTitle(QStringLiteral("Etiquetas"));
    auto *raiz = new QVBoxLayout(pnlCampos());
    auto *topo = new QFormLayout;
    edtNOME = new QLineEdit(pnlCampos());
    edtNOME->setObjectName(QStringLiteral("edtNOME"));
    edtNOME->setMaxLength(20);
    topo->addRow(QStringLiteral("Descrição:"), edtNOME);
    edtTABELA = new QComboBox(pnlCampos());
    edtTABELA->setObjectName(QStringLiteral("edtTABELA"));
    edtTABELA->addItems(EtiqEntradasTabela());
    topo->addRow(QStringLiteral("Tabela:"), edtTABELA);
    edtTRAT = new QComboBox(pnlCampos());
    edtTRAT->setObjectName(QStringLiteral("edtTRAT"));
    edtTRAT->addItems({QStringLiteral("Report"), QStringLiteral("Escrita")});
    topo->addRow(QStringLiteral("Tratamento:"), edtTRAT);
    edtPORIENTATION = new QComboBox(pnlCampos());
    edtPORIENTATION->setObjectName(QStringLiteral("edtPORIENTATION"));
    edtPORIENTATION->addItems({QStringLiteral("Retrato"), QStringLiteral("Paisagem")});
    topo->addRow(QStringLiteral("Modelo:"), edtPORIENTATION);
    edtIMPRESSORA = new QLineEdit(pnlCampos());
    edtIMPRESSORA->setObjectName(QStringLiteral("edtIMPRESSORA"));
    edtIMPRESSORA->setMaxLength(30);
    topo->addRow(QStringLiteral("Impressora:"), edtIMPRESSORA);
    edtFLAGBLOQPREVIEW = new QCheckBox(QStringLiteral("Bloquear Visualização."), pnlCampos());
    edtFLAGBLOQPREVIEW->setObjectName(QStringLiteral("edtFLAGBLOQPREVIEW"));
    topo->addRow(QString(), edtFLAGBLOQPREVIEW);
    raiz->addLayout(topo);

    auto *pagina = new QGroupBox(QStringLiteral("Propriedades da Página (informe em centímetros) [ pg = Página | mr = Margem ]"), pnlCampos());
    auto *gp = new QGridLayout(pagina);
    // Each measure becomes an edit named edt plus the column, for example edtPLEFTMARGIN, with two
    // decimals.
    const struct { const char *rotulo; const char *coluna; } medidas[] = {
        {"Left mr:", "PLEFTMARGIN"}, {"Right mr:", "PRIGHTMARGIN"}, {"Top mr:", "PTOPMARGIN"}, {"Botton mr:", "PBOTTONMARGIN"},
        {"Length pg:", "PLENGTH"},   {"Width pg:", "PWIDTH"},       {"ColumnSpace:", "PCOLUMNSPACE"},
    };
    int n = 0;
    for (const auto &m : medidas) {
        // Four measures fit on a row, and each takes two grid columns, label then edit. The sixth
        // one, n = 5, lands on row 1 in columns 2 and 3.
        gp->addWidget(new QLabel(QString::fromLatin1(m.rotulo), pagina), n / 4, (n % 4) * 2);
        gp->addWidget(numero(pagina, QStringLiteral("edt") + QLatin1String(m.coluna), 2), n / 4, (n % 4) * 2 + 1);
        ++n;
    }
    // The column count is a whole number of at most two characters, so it is built apart from the
    // measures. It continues their numbering: n is 7 by now, which puts it at the end of row 1.
    edtPCOLUMNS = numero(pagina, QStringLiteral("edtPCOLUMNS"), 0);
    edtPCOLUMNS->setMaxLength(2);
    gp->addWidget(new QLabel(QStringLiteral("Colunas:"), pagina), n / 4, (n % 4) * 2);
    gp->addWidget(edtPCOLUMNS, n / 4, (n % 4) * 2 + 1);
    raiz->addWidget(pagina);

    auto *banda = new QGroupBox(QStringLiteral("Propriedades da Célula (Banda) - (informe em Pixels)"), pnlCampos());
    auto *gb = new QGridLayout(banda);
    edtQSIZEHEIGHT = numero(banda, QStringLiteral("edtQSIZEHEIGHT"), 2);
    edtCABECALHO = numero(banda, QStringLiteral("edtCABECALHO"), 2);
    edtRODAPE = numero(banda, QStringLiteral("edtRODAPE"), 2);
    auto *lblCab = new QLabel(QStringLiteral("Cabeçalho:"), banda);
    auto *lblRod = new QLabel(QStringLiteral("Rodapé:"), banda);
    gb->addWidget(new QLabel(QStringLiteral("Height:"), banda), 0, 0);
    gb->addWidget(edtQSIZEHEIGHT, 0, 1);
    gb->addWidget(lblCab, 0, 2);
    gb->addWidget(edtCABECALHO, 0, 3);
    gb->addWidget(lblRod, 0, 4);
    gb->addWidget(edtRODAPE, 0, 5);
    edtSUMARIO = new QCheckBox(QStringLiteral("Rodapé estilo Sumário."), banda);
    edtSUMARIO->setObjectName(QStringLiteral("edtSUMARIO"));
    edtRELATCABEC = new QCheckBox(QStringLiteral("Cabeçalho 1ª pag."), banda);
    edtRELATCABEC->setObjectName(QStringLiteral("edtRELATCABEC"));
    gb->addWidget(edtSUMARIO, 1, 0, 1, 3);
    gb->addWidget(edtRELATCABEC, 1, 3, 1, 3);
    // These are the controls AtualizaTabela shows or hides together. The height is left out
    // because it applies to list sources as well.
    controlesBanda = {lblCab, edtCABECALHO, lblRod, edtRODAPE, edtSUMARIO, edtRELATCABEC};
    raiz->addWidget(banda);

    auto *sql = new QGroupBox(QStringLiteral("Personalização do Acesso ao Registro por SQL"), pnlCampos());
    auto *gs = new QVBoxLayout(sql);
    auto *linhaSql = new QHBoxLayout;
    edtFLAGSQLPERSO = new QCheckBox(QStringLiteral("Ativar SQL Personalizado."), sql);
    edtFLAGSQLPERSO->setObjectName(QStringLiteral("edtFLAGSQLPERSO"));
    btnSqlPadrao = new QPushButton(QStringLiteral("Preencher com a consulta Padrão."), sql);
    btnSqlPadrao->setObjectName(QStringLiteral("btnSqlPadrao"));
    // Without this, Enter in one of the fields could press the button when the form runs as a
    // dialog.
    btnSqlPadrao->setAutoDefault(false);
    linhaSql->addWidget(edtFLAGSQLPERSO);
    linhaSql->addStretch();
    linhaSql->addWidget(btnSqlPadrao);
    gs->addLayout(linhaSql);
    edtSQLPERSO = new QPlainTextEdit(sql);
    edtSQLPERSO->setObjectName(QStringLiteral("edtSQLPERSO"));
    edtSQLPERSO->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    gs->addWidget(edtSQLPERSO);
    raiz->addWidget(sql, 1);

    btnComponentes = new QPushButton(QStringLiteral("Componentes"), pnlCampos());
    btnComponentes->setObjectName(QStringLiteral("btnComponentes"));
    btnComponentes->setAutoDefault(false);
    raiz->addWidget(btnComponentes, 0, Qt::AlignLeft);

    // The menu lives on the stack and exec blocks until it closes, so it is gone when the handler
    // returns. Each action is wrapped on its own in ExecutaProtegido, as the work runs from inside
    // the menu's event loop.
    connect(btnComponentes, &QPushButton::clicked, this, [this] {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Componentes"), this, [this] { ExecutaProtegido([this] { Componentes(); }); });
        menu.addAction(QStringLiteral("Importar"), this, [this] { ExecutaProtegido([this] { Importar(); }); });
        menu.addAction(QStringLiteral("Exportar"), this, [this] { ExecutaProtegido([this] { Exportar(); }); });
        menu.exec(QCursor::pos());
    });
    connect(btnSqlPadrao, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { btnSqlPadraoClick(); }); });
    SetBeforePost();
    resize(760, 640);
}

void TFormEtiq_Cad::FormShow()
{
    TTabela *modelo = Dados().Modelo(QStringLiteral("tEtiq_Cad"));
    // The next line dereferences modelo, so this relies on Aviso not returning. The other guards
    // in this file use it in the same way.
    if (!modelo) Aviso(QStringLiteral("Função indisponível neste momento."));
    SetModeloDataSet(*modelo, QStringLiteral("CODIGO"));
    ExigeColunasRotuladas({{"NOME", "Descrição"}});
    // Bound only now: the register's dataset exists from here on.
    connect(edtTABELA, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The stored "1" matches no entry's first letter: it is the expedition.
        if (i < 0) {
            // Setting the index here fires this handler again, now with a valid index, and that
            // inner call updates the band controls before the outer one does so once more.
            const TTabela &ds = cliDtSet();
            if (ds.Active() && !ds.IsEmpty() && ds.FieldByName(QStringLiteral("TABELA")).AsString().trimmed() == QStringLiteral("1"))
                edtTABELA->setCurrentIndex(edtTABELA->findText(kExpedicao));
        }
        AtualizaTabela();
    });
    TFormReg::FormShow();
    // The signal fires only when the index changes, so a record that leaves the combo where it
    // already stood needs this call to get its band controls right.
    AtualizaTabela();
}

// With nothing selected the index is -1, which is below that of Receber, so the band controls are
// hidden.
void TFormEtiq_Cad::AtualizaTabela()
{
    const int i = edtTABELA->currentIndex();
    AcessarVisible(controlesBanda, i > EtiqEntradasTabela().indexOf(QStringLiteral("Receber")));
}

// Expedição and Emis.Consignação both begin with E, so the initial can't tell them apart and the
// expedition is stored as 1. The index handler in FormShow does the reverse when a record is read.
void TFormEtiq_Cad::ProcBeforePost()
{
    if (edtTABELA->currentText() == kExpedicao) cliDtSet().FieldByName(QStringLiteral("TABELA")).SetAsString(QStringLiteral("1"));
}

void TFormEtiq_Cad::btnSqlPadraoClick()
{
    // The text goes into a field of the record, so it is only filled in while the record is being
    // edited or inserted.
    const EstadoDataSet e = cliDtSet().State();
    if (e != EstadoDataSet::Editando && e != EstadoDataSet::Inserindo)
        Aviso(QStringLiteral("Opção disponível com registro em Edição ou Inserção."));
    // The keys are the visible combo texts and must equal those of EtiqEntradasTabela letter for
    // letter. A source that isn't listed has no standard query.
    static const QList<QPair<QString, QString>> fontes = {
        {"Clientes", "cliente"},        {"Produtos", "estoque"},   {"Receber", "receber"},
        {"Venda (Atacado)", "venda"},   {"Emis.Consignação", "at_consig"},
        {"Movimentação Interna", "movintc"}, {"DAV", "davpre"},
    };
    QString fonte;
    for (const auto &f : fontes)
        if (f.first == edtTABELA->currentText()) fonte = f.second;
    if (fonte.isEmpty()) {
        // The box is cleared before the message because Aviso ends the method.
        edtFLAGSQLPERSO->setChecked(false);
        Aviso(QStringLiteral("Recurso indisponível ao tipo."));
    }
    // This replaces whatever the user had typed in the SQL field.
    edtSQLPERSO->setPlainText(Etiq_MontaSQL(fonte, true, 0).sql);
}

// The layout must exist first, since its code is what the component form reads as Tag() to load
// and save components.
void TFormEtiq_Cad::Componentes()
{
    if (!cliDtSet().Active() || cliDtSet().IsEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    AbrirForm<TFormEtiq_Componentes>(cliDtSet().FieldByName(QStringLiteral("CODIGO")).AsInteger());
}

void TFormEtiq_Cad::Exportar()
{
    if (!cliDtSet().Active() || cliDtSet().IsEmpty()) Aviso(QStringLiteral("Registro não selecionado."));
    QString nome;
    // A cancelled dialog and a blank name end the same way, before any file is written.
    if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Informe o caminho e nome do arquivo para exportação:"), nome)
        || nome.trimmed().isEmpty())
        Aviso(QStringLiteral("Nome de arquivo inválido ou não informado.\nNão é possível processar a solicitação."));
    // The extension is added here, so the user types the name without it: modelo becomes
    // modelo.etq.
    Etiq_ExportaLayout(cliDtSet().FieldByName(QStringLiteral("CODIGO")).AsInteger(), NormalizaCaminho(nome) + QStringLiteral(".etq"));
    Alo(QStringLiteral("Processo de exportação concluído com êxito."));
}

void TFormEtiq_Cad::Importar()
{
    const QString arquivo = Dialogos::SelecionaArquivo(QStringLiteral("Arquivo de Configuração de Etiquetas"),
                                                       QStringLiteral("Etiquetas (*.etq)"));
    // Covers a blank selection as well as a typed name that doesn't exist, before the import
    // touches any data.
    if (arquivo.trimmed().isEmpty() || !QFileInfo::exists(arquivo)) Aviso(QStringLiteral("Processo abortado."));
    const int codigo = Etiq_ImportaLayout(arquivo);
    Alo(QStringLiteral("Processo de importação concluído com êxito."));
    // The import returns the code of the layout it stored, and loading it puts that record on the
    // form in place of the one shown before.
    CarregaRegistro(codigo);
}

// ---- TFormEtiq_Componentes ----------------------------------------------------------------

TFormEtiq_Componentes::TFormEtiq_Componentes(QWidget *parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("FormEtiq_Componentes"));
    auto *raiz = new QVBoxLayout(this);
    pnlEdicao = new QWidget(this);
    pnlEdicao->setObjectName(QStringLiteral("pnlEdicao"));
    auto *g = new QGridLayout(pnlEdicao);
    // The combos are created inside pnlEdicao, so enabling or disabling that panel governs them
    // together with the edits.
    auto combo = [this](const QString &nome, const QStringList &itens) {
        auto *c = new QComboBox(pnlEdicao);
        c->setObjectName(nome);
        c->addItems(itens);
        return c;
    };
    boxComp = combo(QStringLiteral("boxComp"), kComp);
    edtTop = NovoEditDigitos(pnlEdicao, QStringLiteral("edtTop"), 3);
    edtLeft = NovoEditDigitos(pnlEdicao, QStringLiteral("edtLeft"), 3);
    edtWidth = NovoEditDigitos(pnlEdicao, QStringLiteral("edtWidth"), 3);
    edtHeight = NovoEditDigitos(pnlEdicao, QStringLiteral("edtHeight"), 3);
    // The list holds the fonts of this machine. A layout made elsewhere may name another one,
    // which btnEditarClick adds when needed.
    boxFonte = combo(QStringLiteral("boxFonte"), QFontDatabase::families());
    edtTamanho = NovoEditDigitos(pnlEdicao, QStringLiteral("edtTamanho"), 2);
    boxAlinhamento = combo(QStringLiteral("boxAlinhamento"), kAlinhamento);
    boxEstilo = combo(QStringLiteral("boxEstilo"), kEstilo);
    edtComando = new QLineEdit(pnlEdicao);
    edtComando->setObjectName(QStringLiteral("edtComando"));
    edtComando->setMaxLength(250);
    lblPosicao = new QLabel(QStringLiteral("Posição:"), pnlEdicao);
    boxPosicao = combo(QStringLiteral("boxPosicao"), kPosicao);
    edtCor = new QLineEdit(QStringLiteral("clBlack"), pnlEdicao);
    edtCor->setObjectName(QStringLiteral("edtCor"));
    edtCor->setMaxLength(20);
    // A line edit has no double-click signal, so the form watches the events of edtCor itself to
    // open the colour dialog.
    edtCor->installEventFilter(this);
    boxAutoStretch = new QCheckBox(QStringLiteral("AutoStretch"), pnlEdicao);
    boxAutoStretch->setObjectName(QStringLiteral("boxAutoStretch"));
    const QList<QPair<QString, QWidget *>> campos = {
        {"Componente:", boxComp}, {"Top:", edtTop},         {"Left:", edtLeft},          {"Width:", edtWidth},
        {"Height:", edtHeight},   {"Fonte:", boxFonte},     {"Tamanho:", edtTamanho},    {"Alinhamento:", boxAlinhamento},
        {"Estilo:", boxEstilo},   {"Cor:", edtCor},
    };
    int i = 0;
    for (const auto &c : campos) {
        // Five fields fit on a row, each taking two grid columns. The ten fields fill rows 0 and
        // 1, and the command, position and stretch controls below are placed by hand on row 2; an
        // eleventh field would collide with them.
        g->addWidget(new QLabel(c.first, pnlEdicao), i / 5, (i % 5) * 2);
        g->addWidget(c.second, i / 5, (i % 5) * 2 + 1);
        ++i;
    }
    g->addWidget(new QLabel(QStringLiteral("Comando:"), pnlEdicao), 2, 0);
    g->addWidget(edtComando, 2, 1, 1, 5);
    g->addWidget(lblPosicao, 2, 6);
    g->addWidget(boxPosicao, 2, 7);
    g->addWidget(boxAutoStretch, 2, 8);
    raiz->addWidget(pnlEdicao);

    grid = new tGrade(this);
    grid->setObjectName(QStringLiteral("grid"));
    // Columns 0 to 13 are addressed by number in carrega, btnEditarClick and linhaDoPainel. A
    // column added or moved here has to change in those three places too.
    grid->SetColunas({"Código", "Componente", "Top", "Left", "Width", "Height", "Fonte", "Tamanho", "Alinhamento", "Estilo",
                      "Comando", "Posição", "Cor", "AutoStretch"});
    // Cells can't be typed into, because a change made there would never reach the database;
    // editing goes through the panel and btnSalvarClick.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(grid, 1);

    // habilitaEdicao looks these buttons up by the names given here.
    raiz->addLayout(BarraBotoesEtiq(this, {
        {"btnInserir", "Inserir", [this] { btnInserirClick(); }},
        {"btnEditar", "Editar", [this] { btnEditarClick(); }},
        {"btnApagar", "Apagar", [this] { btnApagarClick(); }},
        {"btnSalvar", "Salvar", [this] { btnSalvarClick(); }},
        {"btnF2", "F2.Descrição Campos", [this] { btnF2Click(); }},
    }));
    resize(900, 520);
}

bool TFormEtiq_Componentes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtCor && evento->type() == QEvent::MouseButtonDblClick) {
        // The bytes are written blue, green, red: red 255, green 128 and blue 0 give $000080FF.
        // That makes nine characters, exactly the limit checked in btnSalvarClick.
        const QColor c = QColorDialog::getColor(Qt::black, this);
        // Kept as the layouts keep colours: "$00BBGGRR".
        if (c.isValid()) edtCor->setText(QStringLiteral("$00%1%2%3").arg(c.blue(), 2, 16, QLatin1Char('0')).arg(c.green(), 2, 16, QLatin1Char('0')).arg(c.red(), 2, 16, QLatin1Char('0')).toUpper());
        // The double click is consumed even when the colour dialog is cancelled, so the edit
        // doesn't go on to select a word.
        return true;
    }
    return TFormPadrao::eventFilter(objeto, evento);
}

void TFormEtiq_Componentes::FormShow()
{
    TFormPadrao::FormShow();
    setWindowTitle(QStringLiteral("Etiqueta nº %1").arg(Tag()));
    // Kept for the life of the form: it decides here whether positions apply, and btnF2Click later
    // uses it to choose the table of the sample.
    tabela_ = Etiq_TabelaDoLayout(Tag());
    // The list is split so that the code is compared with whole items; a plain search in the
    // string could also match a separator.
    const bool documento = !tabela_.isEmpty() && kDocumentos.split(u';').contains(tabela_);
    lblPosicao->setVisible(documento);
    boxPosicao->setVisible(documento);
    carrega();
    // The form opens in browsing state, with the grid active and the panel locked until Inserir or
    // Editar is pressed.
    habilitaEdicao(false);
}

void TFormEtiq_Componentes::carrega()
{
    grid->Limpar();
    TQuery q;
    Etiq_Componentes(Tag(), q);
    for (; !q.Eof(); q.Next()) {
        // Reads one column of the current row as trimmed text. It captures the query by reference,
        // so it follows q from row to row.
        auto s = [&q](const char *n) { return q.FieldByName(QString::fromLatin1(n)).AsString().trimmed(); };
        const QString estilo = s("ESTILO");
        const QString alin = s("ALINHAMENTO").toUpper();
        // Column 0 takes ETIQ, the id that editing and deleting use later. Unknown alignments show
        // as left and unknown styles as none. A blank POSICAO is swapped for x, which matches no
        // entry, because the empty prefix would otherwise show the header.
        grid->Adicionar({s("ETIQ"), entradaPorCodigo(kComp, s("COMP")), s("CTOP"), s("CLEFT"), s("CWIDTH"), s("CHEIGHT"), s("FONTE"),
                         s("TAMANHO"),
                         alin == QStringLiteral("D") ? kAlinhamento[1] : alin == QStringLiteral("C") ? kAlinhamento[2] : kAlinhamento[0],
                         (estilo == QStringLiteral("2") || estilo == QStringLiteral("3") || estilo == QStringLiteral("4"))
                             ? entradaPorCodigo(kEstilo, estilo)
                             : kEstilo[0],
                         s("COMANDO"), entradaPorCodigo(kPosicao, s("POSICAO").left(1).isEmpty() ? QStringLiteral("x") : s("POSICAO")),
                         s("COR"), s("AUTOSTRETCH") == QStringLiteral("1") ? QStringLiteral("Sim") : QStringLiteral("Não")});
    }
}

// The form has two exclusive states. While the panel is open the grid is locked, so the row
// remembered in linhaEditada_ can't move or disappear before it is saved.
void TFormEtiq_Componentes::habilitaEdicao(bool editando)
{
    pnlEdicao->setEnabled(editando);
    grid->setEnabled(!editando);
    // A button that isn't found is skipped, so the list tolerates a changed button bar.
    for (const char *b : {"btnInserir", "btnEditar", "btnApagar", "btnF2"})
        if (QWidget *w = Controle(QString::fromLatin1(b))) w->setEnabled(!editando);
    if (QWidget *w = Controle(QStringLiteral("btnSalvar"))) w->setEnabled(editando);
}

void TFormEtiq_Componentes::btnInserirClick()
{
    for (QLineEdit *e : {edtTop, edtLeft, edtWidth, edtHeight, edtTamanho, edtComando}) e->clear();
    boxComp->setCurrentIndex(0);
    boxAlinhamento->setCurrentIndex(0);
    boxEstilo->setCurrentIndex(0);
    boxPosicao->setCurrentIndex(0);
    boxAutoStretch->setChecked(false);
    edtCor->setText(QStringLiteral("clBlack"));
    // Zero in both fields marks a new component: idAtual_ goes to Etiq_GravaComponente as it is,
    // and linhaEditada_ makes btnSalvarClick append a row. The font is not reset, so the last one
    // used is offered again.
    idAtual_ = 0;
    linhaEditada_ = 0;
    habilitaEdicao(true);
}

void TFormEtiq_Componentes::btnEditarClick()
{
    const int l = grid->Row();
    const int id = StrToInt2(grid->Cells(0, l));
    // Stops on a row without a numeric id, such as the blank row of an empty grid.
    if (id <= 0) Aviso(QStringLiteral("Componente não cadastrado ou inválido."));
    idAtual_ = id;
    linhaEditada_ = l;
    // indexOf gives -1 for a text that isn't in the list, and qMax turns that into the first
    // entry, so the combo is never left without a selection.
    boxComp->setCurrentIndex(qMax(0, int(kComp.indexOf(grid->Cells(1, l)))));
    edtTop->setText(grid->Cells(2, l));
    edtLeft->setText(grid->Cells(3, l));
    edtWidth->setText(grid->Cells(4, l));
    edtHeight->setText(grid->Cells(5, l));
    const int f = boxFonte->findText(grid->Cells(6, l));
    // A font missing on this machine is added to the combo. Otherwise the box would keep another
    // font, and saving would change the component without the user asking for it.
    if (f >= 0) boxFonte->setCurrentIndex(f);
    else if (!grid->Cells(6, l).isEmpty()) { boxFonte->addItem(grid->Cells(6, l)); boxFonte->setCurrentIndex(boxFonte->count() - 1); }
    edtTamanho->setText(grid->Cells(7, l));
    boxAlinhamento->setCurrentIndex(qMax(0, int(kAlinhamento.indexOf(grid->Cells(8, l)))));
    boxEstilo->setCurrentIndex(qMax(0, int(kEstilo.indexOf(grid->Cells(9, l)))));
    edtComando->setText(grid->Cells(10, l));
    boxPosicao->setCurrentIndex(qMax(0, int(kPosicao.indexOf(grid->Cells(11, l)))));
    if (!grid->Cells(12, l).trimmed().isEmpty()) edtCor->setText(grid->Cells(12, l).trimmed());
    // The cell holds Sim or Não, so the initial is enough.
    boxAutoStretch->setChecked(grid->Cells(13, l).startsWith(u'S'));
    habilitaEdicao(true);
}

QStringList TFormEtiq_Componentes::linhaDoPainel() const
{
    // Builds the cells in the order of the grid's columns and takes the id from idAtual_, so for a
    // new component it must run after the save. The zero put before the height turns a blank into
    // 0 and leaves 12 as 12. isHidden is asked because it reports the combo's own state, whether
    // or not its parents are on screen.
    return {QString::number(idAtual_), boxComp->currentText(), edtTop->text(), edtLeft->text(), edtWidth->text(),
            QString::number(StrToInt2(QStringLiteral("0") + edtHeight->text())), boxFonte->currentText(), edtTamanho->text(),
            boxAlinhamento->currentText(), boxEstilo->currentText(), edtComando->text(),
            boxPosicao->isHidden() ? QString() : boxPosicao->currentText(), edtCor->text(),
            boxAutoStretch->isChecked() ? QStringLiteral("Sim") : QStringLiteral("Não")};
}

void TFormEtiq_Componentes::btnSalvarClick()
{
    // Nine characters are the length of a $00BBGGRR value. Names such as clBlack fit as well;
    // longer texts are refused although the edit accepts twenty.
    if (edtCor->text().size() > 9) Aviso(QStringLiteral("Cor selecionada é inválida."));
    VerificaEdits({edtWidth, edtTamanho, edtComando}, {QStringLiteral("Width"), QStringLiteral("Tamanho"), QStringLiteral("Comando")});
    // The destructor returns the form to browsing on any exit from here on: a No to the question,
    // an exception while saving, or success. The checks above come earlier on purpose, so a failed
    // one leaves the panel open for correction.
    struct Fim { TFormEtiq_Componentes *f; ~Fim() { f->habilitaEdicao(false); } } fim{this};
    if (!pergunta(QStringLiteral("Dados OK?"))) return;
    const bool posicaoVisivel = !boxPosicao->isHidden();
    // Empty for list sources, where the position combo is hidden; carrega then shows no position
    // for the component.
    const QString posicao = posicaoVisivel ? boxPosicao->currentText().left(1) : QString();
    // Combos are reduced to their first character: 4. Negrito/Itálico is stored as 4 and Direita
    // as D. The font name is cut to 20 characters, and blank numbers go through StrToInt2.
    ParametrosSql p = {
        {QStringLiteral("comp"), boxComp->currentText().left(1)},
        {QStringLiteral("ctop"), StrToInt2(edtTop->text())},
        {QStringLiteral("cleft"), StrToInt2(edtLeft->text())},
        {QStringLiteral("cwidth"), StrToInt2(edtWidth->text())},
        {QStringLiteral("cheight"), StrToInt2(QStringLiteral("0") + edtHeight->text())},
        {QStringLiteral("fonte"), boxFonte->currentText().left(20)},
        {QStringLiteral("tamanho"), StrToInt2(edtTamanho->text())},
        {QStringLiteral("alinhamento"), boxAlinhamento->currentText().left(1)},
        {QStringLiteral("estilo"), boxEstilo->currentText().left(1)},
        {QStringLiteral("comando"), edtComando->text()},
        {QStringLiteral("posicao"), posicao},
        {QStringLiteral("cor"), edtCor->text()},
        {QStringLiteral("autostretch"), boxAutoStretch->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
    };
    EmTransacao([&] {
        // The id returned replaces the 0 of a new component, so the grid row built below carries
        // the stored id and can be edited or deleted straight away.
        idAtual_ = Etiq_GravaComponente(Tag(), idAtual_, p);
    });
    const QStringList linha = linhaDoPainel();
    // The grid is touched only after the save has gone through, so a failure leaves it showing
    // what is stored. An edited component overwrites its own row; a new one is appended and its
    // row remembered.
    if (linhaEditada_ > 0) {
        for (int c = 0; c < linha.size(); ++c) grid->SetCells(c, linhaEditada_, linha[c]);
    } else {
        linhaEditada_ = grid->Adicionar(linha);
    }
}

void TFormEtiq_Componentes::btnApagarClick()
{
    if (grid->Vazia()) Aviso(QStringLiteral("Não há componente cadastrado."));
    // Row and id are read before the question is asked, so the row removed at the end is the one
    // whose component was deleted.
    const int l = grid->Row();
    const QString id = grid->Cells(0, l);
    if (!pergunta(QStringLiteral("Confirma exclusão do componente nº %1 ?").arg(id))) return;
    TransacaoSql transacao;
    try {
        Etiq_ExcluiComponente(StrToInt2(id));
        transacao.Confirma();
    } catch (...) {
        // The deletion is undone before the message appears, so the transaction isn't held open
        // while the user reads it. Throwing again skips the lines below, and the row stays in the
        // grid.
        transacao.Cancela();
        MsgAlerta(QStringLiteral("Não foi possível processar a exclusão do componente."));
        throw;
    }
    // ExcluirLinha takes no row, so the row has to be made current again first.
    grid->SetRow(l);
    grid->ExcluirLinha();
}

void TFormEtiq_Componentes::btnF2Click()
{
    QString texto;
    if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Informe um número de ID:"), texto) || texto.trimmed().isEmpty())
        Aviso(QStringLiteral("Número não informado ou processo abortado."));
    // Maps the source code to the table from which the sample record is read. The comparison is
    // exact, and a code that isn't listed, such as F, ends with the message below.
    static const QList<QPair<QString, QString>> fontes = {
        {"I", "entrega"}, {"P", "estoque"}, {"C", "cliente"}, {"E", "at_consig"}, {"S", "pedido"}, {"V", "venda"},
        {"O", "at_orcped"}, {"M", "movintc"}, {"R", "receber"}, {"D", "davpre"}, {"1", "expedicao"}, {"A", "est_precoporquant"},
    };
    QString fonte;
    for (const auto &f : fontes)
        if (f.first == tabela_) fonte = f.second;
    if (fonte.isEmpty()) Aviso(QStringLiteral("Recurso indisponível ao tipo."));
    TQuery q;
    // The typed text is passed through soNumero first, and the record found is shown so the user
    // can look up the field names to write in a component's command.
    Etiq_AbreAmostra(fonte, StrToInt2(soNumero(texto)), q);
    SQL_ExibeConsulta(q);
}
