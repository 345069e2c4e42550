/*
 * Builds the register screen for one kind of record, a person (customer, supplier, carrier,
 * salesperson), over the dataset given by cliDtSet. The constructor creates the controls and wires
 * them to the methods below, mostly through ExecutaProtegido. Moving to another record runs
 * cliDtSetAfterScroll, which clears the per-record state and refills by hand the relation list,
 * the name panels and the labels. Rows typed on the "Outros" page wait in the two grids, with the
 * sign of the code in column 0 telling what is pending, until ProcBeforePost writes them during
 * the save. The purchase-release password does not wait for a save: it is written at once in its
 * own transaction.
 */
#include "registers/pessoas/UnitRegCliente.h"

#include "registers/dados/Pessoas.h"
#include "registers/dados/Produtos.h"

#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/core/Documentos.h"
#include "frame/db/Sql.h"
#include "frame/db/StoredProc.h"
#include "frame/db/Transacao.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Dialogos.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"
#include "frame/session/Sessao.h"
#include "frame/messages/StatusEscopo.h"
#include "frame/db/EmTransacao.h"
#include "nfe_xml/nfAuxiliar.h"
#include "registers/dados/GanchosPessoas.h"
#include "maintenance/replication/Replicacao.h"
#include "registers/dados/RotinasPessoas.h"
#include "registers/pessoas/UnitRegClienteEnderecos.h"
#include "registers/pessoas/UnitRegClienteSenha.h"
#include "registers/produtos/RegSimples.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The document that stands for "no document". It has 11 digits like a real CPF, so a length test
// alone takes it for a complete one; ProcBeforeEdit and ProcSetValueFields therefore compare the
// text with this constant as well.
const QString semDocumento = QStringLiteral("000.000.000-00");

// Returns the current time cut to the minute as ISO text: 14:35:27 comes back with the time
// 14:35:00. gravaDependentesReferencias parses it back with the same Qt::ISODate format, so the
// two must change together.
QString agoraMinuto()
{
    QDateTime d = QDateTime::currentDateTime();
    // The two-argument QTime sets seconds and milliseconds to zero.
    d.setTime(QTime(d.time().hour(), d.time().minute()));
    return d.toString(Qt::ISODate);
}

// Restricts an edit to digits and sizes it to its length: a maximum of 6 gives 40 + 10 * 6 = 100
// pixels. The pattern also accepts an empty text, so a field can be left blank, and readers of
// these edits see 0 from toInt() in that case.
void soDigitos(QLineEdit *e, int maximo)
{
    e->setMaxLength(maximo);
    e->setMaximumWidth(40 + 10 * maximo);
    // The edit is the validator's parent, so Qt deletes the two together.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
}

// Turns typed text into lower case as the user types. It listens to textEdited, which Qt emits for
// user input but not for setText, so the setText inside does not call the handler again and text
// loaded from a record keeps its case.
void minusculas(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        if (t != t.toLower()) {
            // setText moves the cursor to the end; without restoring the position, a letter typed
            // in the middle of the text would throw the user out of place.
            const int p = e->cursorPosition();
            e->setText(t.toLower());
            e->setCursorPosition(p);
        }
    });
}

// A site is opened only as a web address: anything else (a file, a program)
// never reaches the desktop's opener.
bool abreSite(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    // A text without "://" is taken as a bare host name and gets the http scheme. One that brings
    // its own scheme keeps it and is judged by the test below.
    if (!t.contains(QStringLiteral("://")))
        t = QStringLiteral("http://") + t;
    // StrictMode makes QUrl refuse malformed text instead of repairing it, so isValid() speaks
    // about what was really typed. The host test also drops texts that have a scheme and nothing
    // useful after it.
    const QUrl url(t, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != u"http" && esquema != u"https"))
        return false;
    return QDesktopServices::openUrl(url);
}

// The customer's stored purchase-release password (scrambled), read afresh:
// the dataset may be older than the last password change. Empty when none.
QString senhaLibCompra(int codigo)
{
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT senha FROM cliente WHERE codigo = :c"));
    q.Param(QStringLiteral("c"), codigo);
    q.Open();
    // Trimming makes a column that holds nothing but blanks count as "no password", the same as a
    // missing row. The callers decide by isEmpty().
    return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

} // namespace

// Builds the pages, the tool bar and the connections in code. Object names matter here: labels
// without a member of their own, such as lblSexo or lblMorad, are later found by name through
// Controle(), so a renamed label silently stops being shown, hidden or disabled with its field.
TFormRegCliente::TFormRegCliente(QWidget *parent) : TFormReg(parent)
{
    setWindowTitle(QStringLiteral("Cliente"));
    setObjectName(QStringLiteral("FormRegCliente"));
    QWidget *c = pnlCampos();
    auto *lay = new QVBoxLayout(c);
    lay->setContentsMargins(0, 0, 0, 0);
    pgcCliente = new QTabWidget(c);
    pgcCliente->setObjectName(QStringLiteral("pgcCliente"));
    lay->addWidget(pgcCliente);

    auto *principal = new QWidget(pgcCliente);
    principal->setObjectName(QStringLiteral("tabPrincipal"));
    auto *g = new QGridLayout(principal);
    // Current grid row, captured by reference in the two helpers below. Each ++linha starts a new
    // row; leaving one out puts the next controls on top of the previous ones.
    int linha = 0;
    // Adds a label at the current row. The name is given just to the labels that are looked up
    // later.
    auto rotulo = [&](const QString &texto, int col, const char *nome = nullptr) {
        auto *l = new QLabel(texto, principal);
        if (nome)
            l->setObjectName(QString::fromLatin1(nome));
        g->addWidget(l, linha, col);
        return l;
    };
    // Adds a line edit at the current row; a maximum of 0 or less leaves Qt's default length, and
    // span is the number of grid columns it covers.
    auto edit = [&](const char *nome, int maximo, int col, int span = 1) {
        auto *e = NovoControle<QLineEdit>(principal, nome);
        if (maximo > 0)
            e->setMaxLength(maximo);
        g->addWidget(e, linha, col, 1, span);
        return e;
    };

    rotulo(QStringLiteral("Código:"), 0);
    edtCODIGO = NovoPainel(principal, "edtCODIGO", 120);
    g->addWidget(edtCODIGO, linha, 1);
    rotulo(QStringLiteral("Relação:"), 2);
    boxTpCad = new QComboBox(principal);
    boxTpCad->setObjectName(QStringLiteral("boxTpCad"));
    boxTpCad->addItems(RelacoesCadastro());
    g->addWidget(boxTpCad, linha, 3);
    ++linha;
    rotulo(QStringLiteral("Nome/Razão Social:"), 0);
    edtNOME = edit("edtNOME", 40, 1, 3);
    ++linha;
    rotulo(QStringLiteral("Fantasia:"), 0);
    edtFANTASIA = edit("edtFANTASIA", 40, 1, 3);
    ++linha;
    rotulo(QStringLiteral("CPF/CNPJ:"), 0);
    edtCPFCGC = new TEditCPFCGC(principal);
    edtCPFCGC->setObjectName(QStringLiteral("edtCPFCGC"));
    g->addWidget(edtCPFCGC, linha, 1);
    lblInscEstRg = rotulo(QStringLiteral("RG:"), 2, "lblInscEstRg");
    edtINSCESTRG = edit("edtINSCESTRG", 15, 3);
    ++linha;
    edtNAOCONTRIBUINTE = new QCheckBox(QStringLiteral("Não Contribuinte"), principal);
    edtNAOCONTRIBUINTE->setObjectName(QStringLiteral("edtNAOCONTRIBUINTE"));
    g->addWidget(edtNAOCONTRIBUINTE, linha, 3);
    ++linha;
    rotulo(QStringLiteral("Endereço:"), 0);
    edtENDERECO = edit("edtENDERECO", 40, 1, 3);
    ++linha;
    rotulo(QStringLiteral("Número:"), 0);
    edtNUMERO = edit("edtNUMERO", 6, 1);
    soDigitos(edtNUMERO, 6);
    rotulo(QStringLiteral("Complemento:"), 2);
    edtCOMPLEM = edit("edtCOMPLEM", 30, 3);
    ++linha;
    rotulo(QStringLiteral("Bairro:"), 0);
    edtBAIRRO = edit("edtBAIRRO", 25, 1);
    rotulo(QStringLiteral("CEP:"), 2);
    edtCEP = edit("edtCEP", 10, 3);
    // With this mask text() still returns the separators when nothing is typed, that is ".-" and
    // not an empty string. A complete value has 8 digits and 2 separators, the 10 characters
    // ProcBeforePost asks for.
    edtCEP->setInputMask(QStringLiteral("99.999-999;_"));
    ++linha;
    rotulo(QStringLiteral("Município:"), 0);
    edtMUNICIPIO = edit("edtMUNICIPIO", 6, 1);
    soDigitos(edtMUNICIPIO, 6);
    pnlCidade = NovoPainel(principal, "pnlCidade", 120);
    g->addWidget(pnlCidade, linha, 2);
    pnlUF = NovoPainel(principal, "pnlUF", 120);
    pnlUF->setMinimumWidth(30);
    g->addWidget(pnlUF, linha, 3);
    ++linha;
    rotulo(QStringLiteral("Referência:"), 0);
    edtREFCIA = edit("edtREFCIA", 60, 1, 3);
    ++linha;
    rotulo(QStringLiteral("Telefone (1):"), 0);
    edtFONE1 = edit("edtFONE1", 12, 1);
    rotulo(QStringLiteral("Telefone (2):"), 2);
    edtFONE2 = edit("edtFONE2", 12, 3);
    ++linha;
    rotulo(QStringLiteral("Fax:"), 0);
    edtFAX = edit("edtFAX", 12, 1);
    rotulo(QStringLiteral("Contato:"), 2);
    edtCONTATO = edit("edtCONTATO", 40, 3);
    ++linha;
    rotulo(QStringLiteral("Site:"), 0);
    edtSITE = edit("edtSITE", 50, 1, 2);
    minusculas(edtSITE);
    imgSite = new QPushButton(QStringLiteral("Abrir site"), principal);
    imgSite->setObjectName(QStringLiteral("imgSite"));
    imgSite->setToolTip(QStringLiteral("Acesso a página na Internet."));
    // Without focus policy, a click leaves the cursor in the field being edited, so it does not
    // trigger that field's editingFinished.
    imgSite->setFocusPolicy(Qt::NoFocus);
    g->addWidget(imgSite, linha, 3, Qt::AlignLeft);
    ++linha;
    rotulo(QStringLiteral("E-Mail:"), 0);
    edtEMAIL = edit("edtEMAIL", 40, 1, 3);
    minusculas(edtEMAIL);
    ++linha;
    rotulo(QStringLiteral("Sexo:"), 0, "lblSexo");
    edtSEXO = new QComboBox(principal);
    edtSEXO->setObjectName(QStringLiteral("edtSEXO"));
    edtSEXO->addItems({QStringLiteral("Masculino"), QStringLiteral("Feminino")});
    g->addWidget(edtSEXO, linha, 1);
    rotulo(QStringLiteral("Nascimento:"), 2, "lblNascimento");
    edtNASCIMENTO = new TEditDate(principal);
    edtNASCIMENTO->setObjectName(QStringLiteral("edtNASCIMENTO"));
    g->addWidget(edtNASCIMENTO, linha, 3);
    ++linha;
    rotulo(QStringLiteral("Cônjuge:"), 0, "lblConjuge");
    edtCONJUGE = edit("edtCONJUGE", 30, 1);
    rotulo(QStringLiteral("Emprego:"), 2, "lblEmprego");
    edtEMPREGO = edit("edtEMPREGO", 25, 3);
    ++linha;
    rotulo(QStringLiteral("Pai:"), 0, "lblPai");
    edtPAI = edit("edtPAI", 30, 1);
    rotulo(QStringLiteral("Mãe:"), 2, "lblMae");
    edtMAE = edit("edtMAE", 30, 3);
    ++linha;
    rotulo(QStringLiteral("Telefone (Emp.):"), 0, "lblFonEmp");
    edtFONEMP = edit("edtFONEMP", 17, 1);
    ++linha;
    rotulo(QStringLiteral("Crédito p/ Venda:"), 0);
    edtPOSICAO = new QComboBox(principal);
    edtPOSICAO->setObjectName(QStringLiteral("edtPOSICAO"));
    edtPOSICAO->addItems({QStringLiteral("Liberado"), QStringLiteral("Bloqueado")});
    g->addWidget(edtPOSICAO, linha, 1);
    rotulo(QStringLiteral("Limite:"), 2);
    edtLIMITE = edit("edtLIMITE", 5, 3);
    // Five digits cap the limit at 99999 when typed; ProcIns fills this same field with whole
    // units.
    soDigitos(edtLIMITE, 5);
    ++linha;
    lblRenda = rotulo(QStringLiteral("Renda:"), 0, "lblRenda");
    edtRENDA = edit("edtRENDA", 6, 1);
    soDigitos(edtRENDA, 6);
    rotulo(QStringLiteral("Data SPC:"), 2);
    edtSPC = new TEditDate(principal);
    edtSPC->setObjectName(QStringLiteral("edtSPC"));
    g->addWidget(edtSPC, linha, 3);
    ++linha;
    rotulo(QStringLiteral("Dias Prazo:"), 0, "lblDiasVnd");
    edtDIASVND = edit("edtDIASVND", 2, 1);
    soDigitos(edtDIASVND, 2);
    rotulo(QStringLiteral("Segmento:"), 2);
    edtSEGTO = edit("edtSEGTO", 4, 3);
    soDigitos(edtSEGTO, 4);
    ++linha;
    pnlSegto = NovoPainel(principal, "pnlSegto", 120);
    g->addWidget(pnlSegto, linha, 3);
    ++linha;

    // wholesale controls: salesperson, route, loading order, bank
    pnlAtacado = new QWidget(principal);
    pnlAtacado->setObjectName(QStringLiteral("pnlAtacado"));
    auto *ga = new QGridLayout(pnlAtacado);
    ga->setContentsMargins(0, 0, 0, 0);
    // Same idea as edit above, but for the inner grid of the wholesale panel, with the row passed
    // explicitly and digits enforced on each field.
    auto editA = [&](const char *nome, int maximo, int l, int col) {
        auto *e = NovoControle<QLineEdit>(pnlAtacado, nome);
        soDigitos(e, maximo);
        ga->addWidget(e, l, col);
        return e;
    };
    ga->addWidget(new QLabel(QStringLiteral("Vendedor:"), pnlAtacado), 0, 0);
    edtAT_FUNARIO = editA("edtAT_FUNARIO", 6, 0, 1);
    pnlFunario = NovoPainel(pnlAtacado, "pnlFunario", 120);
    ga->addWidget(pnlFunario, 0, 2);
    ga->addWidget(new QLabel(QStringLiteral("Rota:"), pnlAtacado), 1, 0);
    edtAT_ROTA = editA("edtAT_ROTA", 4, 1, 1);
    pnlRota = NovoPainel(pnlAtacado, "pnlRota", 120);
    ga->addWidget(pnlRota, 1, 2);
    ga->addWidget(new QLabel(QStringLiteral("Ordem  de Embarque:"), pnlAtacado), 2, 0);
    edtORDEMBARQUE = editA("edtORDEMBARQUE", 6, 2, 1);
    ga->addWidget(new QLabel(QStringLiteral("Banco:"), pnlAtacado), 3, 0);
    edtAT_BANCO = editA("edtAT_BANCO", 2, 3, 1);
    pnlBanco = NovoPainel(pnlAtacado, "pnlBanco", 120);
    ga->addWidget(pnlBanco, 3, 2);
    g->addWidget(pnlAtacado, linha, 0, 1, 4);
    ++linha;

    pnlFilialNFGrupo = new QWidget(principal);
    pnlFilialNFGrupo->setObjectName(QStringLiteral("pnlFilialNFGrupo"));
    auto *gf = new QHBoxLayout(pnlFilialNFGrupo);
    gf->setContentsMargins(0, 0, 0, 0);
    gf->addWidget(new QLabel(QStringLiteral("Filial p/ NF (0-Sem Tratamento):"), pnlFilialNFGrupo));
    edtCODFILNF = new QLineEdit(pnlFilialNFGrupo);
    edtCODFILNF->setObjectName(QStringLiteral("edtCODFILNF"));
    soDigitos(edtCODFILNF, 4);
    gf->addWidget(edtCODFILNF);
    pnlFilialNF = NovoPainel(pnlFilialNFGrupo, "pnlFilialNF", 120);
    gf->addWidget(pnlFilialNF);
    g->addWidget(pnlFilialNFGrupo, linha, 0, 1, 4);
    ++linha;

    rotulo(QStringLiteral("Mora Diária:"), 0, "lblMorad");
    edtMORAD = new TEditNum(principal);
    edtMORAD->setObjectName(QStringLiteral("edtMORAD"));
    edtMORAD->SetPercentual(true);
    g->addWidget(edtMORAD, linha, 1);
    rotulo(QStringLiteral("Senha p/ Cotação:"), 2, "lblSenhaCot");
    getSenhaCot = edit("getSenhaCot", 6, 3);
    getSenhaCot->setEchoMode(QLineEdit::Password);
    ++linha;
    rotulo(QStringLiteral("Placa:"), 0, "lblTransPlaca");
    edtTRANS_PLACA = edit("edtTRANS_PLACA", 7, 1);
    rotulo(QStringLiteral("UF:"), 2, "lblTransUf");
    edtTRANS_UF = edit("edtTRANS_UF", 2, 3);
    ++linha;
    rotulo(QStringLiteral("RNTC:"), 0, "lblTransRntc");
    edtTRANS_RNTC = edit("edtTRANS_RNTC", 20, 1);
    ++linha;
    lblCadastro = rotulo(QString(), 0, "lblCadastro");
    lblUltAltera = rotulo(QString(), 1, "lblUltAltera");
    // The hand cursor marks the label as clickable; the click itself arrives through eventFilter.
    lblUltAltera->setCursor(Qt::PointingHandCursor);
    lblUltCompra = rotulo(QString(), 2, "lblUltCompra");
    pgcCliente->addTab(principal, QStringLiteral("Principal"));

    // "Outros": dependants and references
    tabOutros = new QWidget(pgcCliente);
    tabOutros->setObjectName(QStringLiteral("tabOutros"));
    auto *lo = new QVBoxLayout(tabOutros);
    lo->addWidget(new QLabel(QStringLiteral("Dependentes"), tabOutros));
    auto *ld = new QHBoxLayout;
    ld->addWidget(new QLabel(QStringLiteral("Nome:"), tabOutros));
    edtDepNome = new QLineEdit(tabOutros);
    edtDepNome->setObjectName(QStringLiteral("edtDepNome"));
    edtDepNome->setMaxLength(30);
    ld->addWidget(edtDepNome, 1);
    ld->addWidget(new QLabel(QStringLiteral("CPF/CNPJ:"), tabOutros));
    edtDepCpf = new TEditCPFCGC(tabOutros);
    edtDepCpf->setObjectName(QStringLiteral("edtDepCpf"));
    ld->addWidget(edtDepCpf);
    btnDepIncluir = new QPushButton(QStringLiteral("Incluir"), tabOutros);
    btnDepIncluir->setObjectName(QStringLiteral("btnDepIncluir"));
    btnDepLiberar = new QPushButton(QStringLiteral("Liberar/Bloquear"), tabOutros);
    btnDepLiberar->setObjectName(QStringLiteral("btnDepLiberar"));
    ld->addWidget(btnDepIncluir);
    ld->addWidget(btnDepLiberar);
    lo->addLayout(ld);
    gridDep = new tGrade(tabOutros);
    gridDep->setObjectName(QStringLiteral("gridDep"));
    // The column order is a contract with the methods that read Cells by number: 0 code, 2 name, 3
    // CPF/CNPJ, 4 released. Row 0 is the heading, so data rows start at 1.
    gridDep->SetColunas({QStringLiteral("Código"), QStringLiteral("Cadastro"), QStringLiteral("Nome"),
                         QStringLiteral("CPF/CNPJ"), QStringLiteral("Liberado"), QStringLiteral("Op.")});
    gridDep->ExpandirColuna(2);
    lo->addWidget(gridDep, 1);
    lo->addWidget(new QLabel(QStringLiteral("Referências"), tabOutros));
    auto *lr = new QHBoxLayout;
    boxRefTipo = new QComboBox(tabOutros);
    boxRefTipo->setObjectName(QStringLiteral("boxRefTipo"));
    boxRefTipo->addItems({QStringLiteral("Pessoal"), QStringLiteral("Comercial"), QStringLiteral("Bancária")});
    lr->addWidget(boxRefTipo);
    lr->addWidget(new QLabel(QStringLiteral("Referência:"), tabOutros));
    edtRefNome = new QLineEdit(tabOutros);
    edtRefNome->setObjectName(QStringLiteral("edtRefNome"));
    edtRefNome->setMaxLength(40);
    lr->addWidget(edtRefNome, 1);
    lr->addWidget(new QLabel(QStringLiteral("Telefone:"), tabOutros));
    edtRefFone = new QLineEdit(tabOutros);
    edtRefFone->setObjectName(QStringLiteral("edtRefFone"));
    edtRefFone->setMaxLength(17);
    lr->addWidget(edtRefFone);
    btnRefIncluir = new QPushButton(QStringLiteral("Incluir"), tabOutros);
    btnRefIncluir->setObjectName(QStringLiteral("btnRefIncluir"));
    btnRefApagar = new QPushButton(QStringLiteral("Apagar"), tabOutros);
    btnRefApagar->setObjectName(QStringLiteral("btnRefApagar"));
    lr->addWidget(btnRefIncluir);
    lr->addWidget(btnRefApagar);
    lo->addLayout(lr);
    gridRefcia = new tGrade(tabOutros);
    gridRefcia->setObjectName(QStringLiteral("gridRefcia"));
    // Read by number too: 0 code, 1 type, 2 reference, 3 telephone. The first letter of column 1
    // is what gets stored as the type.
    gridRefcia->SetColunas({QStringLiteral("Código"), QStringLiteral("Tipo"), QStringLiteral("Referência"),
                            QStringLiteral("Telefone")});
    gridRefcia->ExpandirColuna(2);
    lo->addWidget(gridRefcia, 1);
    pgcCliente->addTab(tabOutros, QStringLiteral("Outros"));

    // record tool bar, outside the fields panel so it works while browsing
    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("pnlFerramentas"));
    auto *lb = new QHBoxLayout(barra);
    lb->setContentsMargins(0, 0, 0, 0);
    auto botao = [&](const char *nome, const char *texto, const char *dica) {
        auto *b = new QPushButton(QString::fromUtf8(texto), barra);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(dica));
        // As with the site button, clicking the bar does not take the focus from a field in the
        // middle of being edited.
        b->setFocusPolicy(Qt::NoFocus);
        lb->addWidget(b);
        return b;
    };
    btnDependentes = botao("btnDependentes", "Dependentes", "Busca de dependentes através do CPF.");
    btnEnderecos = botao("btnEnderecos", "Endereços", "Cadastramento de Endereços.");
    btnSenhaCli = botao("btnSenhaCli", "Senha", "Aplicação de Senha para movimentação em Venda.");
    btnExtrato = botao("btnExtrato", "Extrato", "Extrato (Financeiro)");
    btnItemSe = botao("btnItemSe", "Itens", "");
    btnVendAdicAFV = botao("btnVendAdicAFV", "Vendedores Adicionais AFV", "Vendedores Adicionais AFV");
    lb->addStretch();
    // Position 1 puts the bar below the first item of the base form's layout. If that layout were
    // not a QVBoxLayout, the bar would still exist but would not be placed in it.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        v->insertWidget(1, barra);

    // Turns a member function into a slot that runs inside ExecutaProtegido. The methods stop by
    // raising (they rethrow and call Abort), and Qt does not support exceptions crossing its
    // signal dispatch, so a new slot that can fail should be wired the same way.
    auto protegido = [this](auto metodo) { return [this, metodo] { ExecutaProtegido([this, metodo] { (this->*metodo)(); }); }; };
    connect(boxTpCad, &QComboBox::activated, this, protegido(&TFormRegCliente::boxTpCadClick));
    connect(edtCPFCGC, &QLineEdit::editingFinished, this, protegido(&TFormRegCliente::ajustaCamposCpfCgc));
    connect(edtMUNICIPIO, &QLineEdit::editingFinished, this, protegido(&TFormRegCliente::edtMunicipioExit));
    connect(edtSEGTO, &QLineEdit::editingFinished, this, protegido(&TFormRegCliente::edtSegtoExit));
    connect(edtAT_ROTA, &QLineEdit::editingFinished, this, protegido(&TFormRegCliente::edtAt_RotaExit));
    connect(edtAT_BANCO, &QLineEdit::editingFinished, this, protegido(&TFormRegCliente::edtAt_BancoExit));
    connect(edtCODFILNF, &QLineEdit::editingFinished, this, protegido(&TFormRegCliente::edtCodfilNfExit));
    connect(edtAT_FUNARIO, &QLineEdit::editingFinished, this, protegido(&TFormRegCliente::edtAt_FunarioExit));
    connect(edtORDEMBARQUE, &QLineEdit::editingFinished, this, protegido(&TFormRegCliente::edtOrdEmbarqueExit));
    // textChanged, unlike textEdited, also fires when a record is loaded by setText, so the button
    // follows both typing and browsing.
    connect(edtSITE, &QLineEdit::textChanged, this, [this](const QString &t) { imgSite->setVisible(!t.trimmed().isEmpty()); });
    connect(imgSite, &QPushButton::clicked, this, protegido(&TFormRegCliente::imgSiteClick));
    // toggled fires for changes made by code as well as by the user, so the registration field
    // follows the box in both cases: marked means cleared and disabled, unmarked means enabled
    // again with its text left as it is.
    connect(edtNAOCONTRIBUINTE, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            edtINSCESTRG->clear();
        edtINSCESTRG->setEnabled(!marcado);
    });
    // Dependants and references are loaded when their page is opened, not when the record changes.
    // Comparing the widget instead of the index keeps this working if pages are added or
    // reordered.
    connect(pgcCliente, &QTabWidget::currentChanged, this, [this](int i) {
        if (pgcCliente->widget(i) == tabOutros)
            ExecutaProtegido([this] { tabOutrosShow(); });
    });
    connect(btnDepIncluir, &QPushButton::clicked, this, protegido(&TFormRegCliente::btnDepIncluirClick));
    connect(btnDepLiberar, &QPushButton::clicked, this, protegido(&TFormRegCliente::btnDepLiberarClick));
    connect(btnRefIncluir, &QPushButton::clicked, this, protegido(&TFormRegCliente::btnRefIncluirClick));
    connect(btnRefApagar, &QPushButton::clicked, this, protegido(&TFormRegCliente::btnRefApagarClick));
    connect(btnDependentes, &QPushButton::clicked, this, protegido(&TFormRegCliente::btnDependentesClick));
    connect(btnEnderecos, &QPushButton::clicked, this, protegido(&TFormRegCliente::btnEnderecosClick));
    connect(btnItemSe, &QPushButton::clicked, this, protegido(&TFormRegCliente::btnItemSeClick));
    connect(btnVendAdicAFV, &QPushButton::clicked, this, protegido(&TFormRegCliente::btnVendAdicAFVClick));
    connect(btnSenhaCli, &QPushButton::clicked, this, [this] {
        if (!temRegistro())
            return;
        // The menu lives on the stack. exec() blocks until it closes, and the chosen action's slot
        // runs before exec() returns, so the menu outlives its use.
        QMenu menu(this);
        connect(menu.addAction(QStringLiteral("Desbloquear")), &QAction::triggered, this,
                [this] { ExecutaProtegido([this] { mnuSenhaDesbloquearClick(); }); });
        connect(menu.addAction(QStringLiteral("Implementar/Alterar")), &QAction::triggered, this,
                [this] { ExecutaProtegido([this] { mnuSenhaImplementarClick(); }); });
        connect(menu.addAction(QStringLiteral("Histórico de Operações")), &QAction::triggered, this,
                [this] { ExecutaProtegido([this] { mnuSenhaHistoricoClick(); }); });
        menu.exec(QCursor::pos());
    });
    connect(btnExtrato, &QPushButton::clicked, this, [this] {
        QMenu menu(this);
        connect(menu.addAction(QStringLiteral("Extrato")), &QAction::triggered, this,
                [this] { ExecutaProtegido([this] { mnuExtratoClick(); }); });
        connect(menu.addAction(QStringLiteral("Cupons")), &QAction::triggered, this,
                [this] { ExecutaProtegido([this] { mnuCuponsClick(); }); });
        // The flag is read each time the menu is built, so the entry appears or not according to
        // the last FormShow.
        if (mnuPedidosVisivel)
            connect(menu.addAction(QStringLiteral("Pedidos de Venda")), &QAction::triggered, this,
                    [this] { ExecutaProtegido([this] { mnuPedidosClick(); }); });
        menu.exec(QCursor::pos());
    });
    // QLabel has no click signal and QLineEdit has none for gaining focus, so both events are
    // picked up in eventFilter.
    lblUltAltera->installEventFilter(this);
    edtAT_FUNARIO->installEventFilter(this);

    RegistraRotinasPessoas();
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tPessoa")), QStringLiteral("CODIGO"));
    ExigeColunasRotuladas({{"ENDERECO", "Endereço"}, {"BAIRRO", "Bairro"}, {"MUNICIPIO", "Município"}, {"CEP", "CEP"}});
}

bool TFormRegCliente::CheckTipo() { return SessaoAtual().podeCadastrarCliente; }

// Gives the caller a function that opens this register, or an empty one when the user lacks the
// right. The result must be tested before use: calling an empty std::function throws.
std::function<void()> TFormRegCliente::CheckForm()
{
    if (!CheckTipo())
        return {};
    return CadastroDe<TFormRegCliente>();
}

// Code of the current record, or 0 when there is none. An empty dataset counts as "none" just
// while browsing: during the insertion of a first record it can still be empty, and the field is
// read then.
int TFormRegCliente::codigoAtual() const
{
    const TTabela &ds = cliDtSet();
    if (!ds.Active() || (ds.IsEmpty() && ds.State() == EstadoDataSet::Navegando))
        return 0;
    const TField *f = ds.FindField(QStringLiteral("CODIGO"));
    return f ? f->AsInteger() : 0;
}

// Unlike codigoAtual, this looks at nothing but the dataset being open and not empty; the state
// plays no part.
bool TFormRegCliente::temRegistro() const
{
    const TTabela &ds = cliDtSet();
    return ds.Active() && !ds.IsEmpty();
}

// Translates the text of the list into the one-letter code stored in TPCAD. "Vendedor" is handled
// here because it is not a regular item of the list: cliDtSetAfterScroll adds it for records that
// already have the code V. With nothing selected the result is an empty string.
QString TFormRegCliente::relacaoAtual() const
{
    const QString t = boxTpCad->currentText();
    if (t == u"Vendedor")
        return QStringLiteral("V");
    return t.isEmpty() ? QString() : ClassificaTpCad(t);
}

// ---- show and layout ---------------------------------------------------------

void TFormRegCliente::FormShow()
{
    const bool servicos = tConfig::Servico() && tConfig::ServCtrl() > 0;
    btnItemSe->setToolTip(tConfig::RotuloServCtrlPlural() + QStringLiteral(" Vinculados."));
    btnItemSe->setVisible(servicos);
    const bool atacado = tConfig::MODATACADO();
    // Read later, when the "Extrato" menu is built.
    mnuPedidosVisivel = atacado;
    pnlFilialNFGrupo->setVisible(atacado && SessaoAtual().variasFiliais);
    SetBeforeEdit();
    SetModeBeforeIns();
    SetValueFields();
    SetBeforePost();
    SetModeIns();
    // limiteInicial_ and exigeCpf_ are loaded before the base FormShow because ProcIns and
    // ProcBeforePost depend on them, and the base show may already lead into an insertion.
    limiteInicial_ = tConfig::Moeda(QStringLiteral("LimiteInicialCadPessoa"));
    // The days of credit are hidden, label included, in wholesale mode or when sales plans are
    // active.
    const bool semPrazo = atacado || tConfig::PlanoVendaAtivo();
    edtDIASVND->setVisible(!semPrazo);
    if (auto *l = Controle<QLabel>(QStringLiteral("lblDiasVnd")))
        l->setVisible(!semPrazo);
    btnVendAdicAFV->setVisible(tConfig::AtacadoComAFV());
    pnlAtacado->setVisible(atacado);
    // The value TRUE makes the CPF/CNPJ mandatory at the save (step 4 of ProcBeforePost), whatever
    // the key's wording suggests. Any other value leaves it optional for relations other than F
    // and T.
    exigeCpf_ = LeConfig(QStringLiteral("PessoaSemCPF")) == u"TRUE";
    // While this is set, mF5Click does not count an insertion as started by the user, so the
    // default segment is not applied to it.
    emShow_ = true;
    // A small guard object clears the flag on leaving the method, also when the base FormShow
    // throws. A plain assignment at the end would leave the flag set after a failure and later F5
    // insertions would go unnoticed.
    struct Fim { bool &f; ~Fim() { f = false; } } fim{emShow_};
    TFormReg::FormShow();
}

// Brings the screen in line with the record just reached. It also runs by direct call after
// btnDependentesClick reopens the dataset and after a password change, so it must work for an
// empty dataset: every read goes through "tem" or a null test.
void TFormRegCliente::cliDtSetAfterScroll()
{
    TFormReg::cliDtSetAfterScroll();
    // The mark belongs to one insertion; a move to another record ends it.
    insercaoF5_ = false;
    // Going back to the first page and emptying both grids belong together: the next visit to
    // "Outros" finds the grids empty and loads the rows of the new record.
    pgcCliente->setCurrentIndex(0);
    btnDepIncluir->setEnabled(false);
    btnDepLiberar->setEnabled(false);
    gridDep->Limpar();
    gridRefcia->Limpar();
    const TTabela &ds = cliDtSet();
    const bool tem = ds.Active() && !ds.IsEmpty();
    // Text of a date field, blank when there is no record, no such field or a null value, so the
    // labels below show their caption alone.
    auto data = [&](const char *campo) {
        const TField *f = tem ? ds.FindField(QString::fromLatin1(campo)) : nullptr;
        return f && !f->IsNull() ? f->AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")) : QString();
    };
    lblCadastro->setText(QStringLiteral("Cadastro: ") + data("CADASTRO"));
    lblUltAltera->setText(QStringLiteral("Últ. Alteração: ") + data("ULTALTERA"));
    lblUltCompra->setText(QStringLiteral("Últ. Compra: ") + data("DTULTVND"));
    // relation
    const TField *tp = tem ? ds.FindField(QStringLiteral("TPCAD")) : nullptr;
    const QString codigo = tp ? tp->AsString().trimmed().toUpper() : QString();
    // The item added for a previous salesperson is removed first. Otherwise it would stay on offer
    // for ordinary records, or appear twice on the next salesperson.
    const int vendedor = boxTpCad->findText(QStringLiteral("Vendedor"));
    if (vendedor >= 0)
        boxTpCad->removeItem(vendedor);
    if (codigo == u"V") {
        boxTpCad->addItem(QStringLiteral("Vendedor"));
        boxTpCad->setCurrentIndex(boxTpCad->count() - 1);
    } else if (!codigo.isEmpty()) {
        // ClassificaTpCad is used in both directions, code to text here and text to code in
        // relacaoAtual. A text not found in the list gives index -1, which leaves nothing
        // selected.
        boxTpCad->setCurrentIndex(boxTpCad->findText(ClassificaTpCad(codigo)));
    } else {
        boxTpCad->setCurrentIndex(0);
    }
    const TField *sc = tem ? ds.FindField(QStringLiteral("SENHACOT")) : nullptr;
    // The value is stored as a number, so 0 and null both show as an empty field, and leading
    // zeros are not kept.
    getSenhaCot->setText(sc && !sc->IsNull() && sc->AsInteger() != 0 ? QString::number(sc->AsInteger()) : QString());
    if (tem)
        preenchePaineis();
    else
        for (QLabel *p : {pnlCidade, pnlUF, pnlSegto, pnlFunario, pnlRota, pnlBanco, pnlFilialNF})
            p->clear();
    // Called by hand because setCurrentIndex does not emit activated, the signal this method is
    // connected to.
    boxTpCadClick();
    // setText with an unchanged text emits no textChanged, so the visibility is set here too.
    imgSite->setVisible(!edtSITE->text().trimmed().isEmpty());
    ajustaCamposCpfCgc();
}

// The name panels of the codes shown, read plainly (the look-up window is
// for typing, not for showing a stored record).
void TFormRegCliente::preenchePaineis()
{
    // Code 0 is no code here.
    auto nome = [](const char *tabela, const QString &codigo, const char *coluna = "nome") {
        // A blank code still goes to the look-up function; just "0" is answered here with an empty
        // name.
        return codigo.trimmed() == u"0" ? QString()
                                        : Cadastro_TextoDoCodigoDigitado(QLatin1String(tabela), QLatin1String(coluna), codigo);
    };
    pnlCidade->setText(nome("cidades", edtMUNICIPIO->text()));
    // Second read of the same city, this time for the state. ProcBeforePost checks the state
    // registration against this panel, so it has to match the city code.
    pnlUF->setText(nome("cidades", edtMUNICIPIO->text(), "uf"));
    pnlSegto->setText(nome("clisegto", edtSEGTO->text()));
    pnlFunario->setText(nome("at_funario", edtAT_FUNARIO->text()));
    pnlRota->setText(nome("at_rota", edtAT_ROTA->text()));
    pnlBanco->setText(nome("chpagb", edtAT_BANCO->text()));
    // Blank and 0 mean the same for this field, which is why the text is shown for both.
    const QString filial = edtCODFILNF->text().trimmed();
    pnlFilialNF->setText(filial.isEmpty() || filial == u"0" ? QStringLiteral(" Sem Tratamento")
                                                            : nome("filiais", filial));
}

// Adapts the form to the relation chosen: interest and quotation password for suppliers, plate,
// state and RNTC for carriers, and the salesperson, route, bank and loading order for relations
// other than B, F and T. Hiding or disabling a field here leaves its content as it is.
void TFormRegCliente::boxTpCadClick()
{
    const QString texto = boxTpCad->currentText();
    const QString codigo = relacaoAtual();
    const bool fornecedor = texto.startsWith(u'F');
    for (const char *n : {"lblMorad", "lblSenhaCot"})
        if (QWidget *w = Controle(QString::fromLatin1(n)))
            w->setVisible(fornecedor);
    edtMORAD->setVisible(fornecedor);
    getSenhaCot->setVisible(fornecedor);
    // This test uses the stored codes while the supplier and carrier tests use the first letter of
    // the text; a new item in the list has to suit both.
    const bool comVendedor = codigo != u"B" && codigo != u"F" && codigo != u"T";
    AcessarEnabled({edtAT_FUNARIO, edtAT_ROTA, edtAT_BANCO, edtORDEMBARQUE}, comVendedor);
    const bool transportadora = texto.startsWith(u'T');
    for (const char *n : {"lblTransPlaca", "lblTransUf", "lblTransRntc"})
        if (QWidget *w = Controle(QString::fromLatin1(n)))
            w->setVisible(transportadora);
    AcessarVisible({edtTRANS_PLACA, edtTRANS_UF, edtTRANS_RNTC}, transportadora);
}

// Switches between a natural person and a firm by the number of digits: 14 is a CNPJ, anything
// else, including an empty or half-typed document, is treated as a person. It runs after typing,
// on a record change and on entering insert or edit.
void TFormRegCliente::ajustaCamposCpfCgc()
{
    const bool cnpj = edtCPFCGC->Digitos().size() == 14;
    QList<QWidget *> pessoais = {edtSEXO, edtNASCIMENTO, edtCONJUGE, edtPAI, edtMAE, edtEMPREGO, edtFONEMP};
    for (const char *n : {"lblSexo", "lblNascimento", "lblConjuge", "lblPai", "lblMae", "lblEmprego", "lblFonEmp"})
        if (QWidget *w = Controle(QString::fromLatin1(n)))
            pessoais << w;
    // Labels found by name join the fields in the same list, so both are greyed out together.
    AcessarEnabled(pessoais, !cnpj);
    // a firm shows no sex
    if (cnpj)
        edtSEXO->setCurrentIndex(-1);
    lblRenda->setText(cnpj ? QStringLiteral("Faturamento:") : QStringLiteral("Renda:"));
    lblInscEstRg->setText(cnpj ? QStringLiteral("Insc.Estadual:") : QStringLiteral("RG:"));
}

// Reminds the user that changes on the "Outros" page are still just rows in the grids and reach
// the database with the save.
void TFormRegCliente::SetarPendencia() { Status(QStringLiteral("Salve o registro para confirmar os dados.")); }

// ---- base steps ------------------------------------------------------------------

void TFormRegCliente::mF4Click()
{
    TFormReg::mF4Click();
    // Applied again after the base step, so that entering edit mode does not leave a firm's
    // personal fields enabled.
    ajustaCamposCpfCgc();
}

void TFormRegCliente::mF5Click()
{
    // The mark is set after the base call on purpose: a record change handled during that call
    // runs cliDtSetAfterScroll, which clears it.
    TFormReg::mF5Click();
    if (!emShow_)
        insercaoF5_ = true;
}

void TFormRegCliente::ProcBeforeIns()
{
    // A refusal has to stop the insertion, and there is no return value to say so: the step counts
    // on Aviso to break off the flow.
    if (!checkCadDescart(QStringLiteral("PESSOAS")))
        Aviso(QStringLiteral("Não é possível efetuar o cadastro.\nSolicite o registro a matriz."));
}

// Prepares an empty record. It first undoes the lock ProcBeforeEdit may have left on the document
// field, then clears what the previous record left on the screen, and last applies the defaults.
void TFormRegCliente::ProcIns()
{
    edtCPFCGC->setReadOnly(false);
    edtCPFCGC->setFocusPolicy(Qt::StrongFocus);
    // the record saved before leaves neither its names beside the codes nor
    // its firm's disabled personal fields
    for (QLabel *p : {pnlCidade, pnlUF, pnlSegto, pnlFunario, pnlRota, pnlBanco, pnlFilialNF})
        p->clear();
    // Default city from the settings; 0 or less means none. preenchePaineis then fetches its name
    // and state, which setText alone would not bring.
    const int cidade = LeConfigInteiro(QStringLiteral("CADCIDADE"));
    if (cidade > 0) {
        edtMUNICIPIO->setText(QString::number(cidade));
        preenchePaineis();
    }
    TTabela &ds = cliDtSet();
    // Written straight to the dataset: the creation time is shown in a label and the branch has no
    // control in this form.
    ds.FieldByName(QStringLiteral("CADASTRO")).SetValue(QDateTime::currentDateTime());
    ds.FieldByName(QStringLiteral("CODFIL")).SetValue(SessaoAtual().codFilial);
    // The amount is rounded to whole units, so 1500.00 is shown as "1500". A zero limit leaves the
    // field blank instead of showing 0.
    edtLIMITE->setText(limiteInicial_.isZero() ? QString() : QString::number(limiteInicial_.rounded(0).toInt()));
    gridDep->Limpar();
    gridRefcia->Limpar();
    boxTpCad->setCurrentIndex(0);
    // Both adjustments are called directly, since changing the list by code does not trigger its
    // slot. They come after the list is reset because they read the controls as they stand.
    boxTpCadClick();
    ajustaCamposCpfCgc();
}

// Locks the document of a record that already has a complete one, so that it cannot be swapped for
// another person's while editing. A missing, partial or placeholder document stays open to be
// filled in.
void TFormRegCliente::ProcBeforeEdit()
{
    const int n = int(edtCPFCGC->Digitos().size());
    const bool fixo = (n == 11 || n == 14) && edtCPFCGC->text() != semDocumento;
    edtCPFCGC->setReadOnly(fixo);
    // Read-only text could still receive the focus; NoFocus also takes the field out of the Tab
    // order.
    edtCPFCGC->setFocusPolicy(fixo ? Qt::NoFocus : Qt::StrongFocus);
}

// Refuses a CPF/CNPJ that another record already has, then shows those records and aborts the
// save. A blank document and the placeholder skip the check, so several people may go without a
// document.
void TFormRegCliente::ProcSetValueFields()
{
    const QString cpf = edtCPFCGC->text().trimmed();
    if (edtCPFCGC->Vazio() || cpf == semDocumento)
        return;
    tStoredProc sp;
    sp.SetProcedureName(QStringLiteral("usp_ChecaDuplicidadeCliente"));
    // The record's own code goes along with the document; it is 0 when there is no current record.
    sp.SetParams({codigoAtual(), cpf});
    sp.Open();
    // No row, or a first column of 0 or less, is read as "no duplicate".
    if (sp.DataSet().IsEmpty() || sp.DataSet().Fields(0).AsInteger() <= 0)
        return;
    // SQL_Consulta loads its result into this shared query. Anything that runs another statement
    // on it between here and SQL_ExibeConsulta would replace the list being shown.
    TQuery &q = Dados().tQry1;
    SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM cliente WHERE cpfcgc = :cpf ORDER BY codigo"),
                 {{QStringLiteral("cpf"), cpf}});
    q.FieldByName(QStringLiteral("codigo")).SetDisplayLabel(QStringLiteral("Código"));
    q.FieldByName(QStringLiteral("nome")).SetDisplayLabel(QStringLiteral("Nome"));
    MsgAlerta(QStringLiteral("Cliente já cadastrado com CPF/CNPJ informado."));
    SQL_ExibeConsulta(q, QStringLiteral("Registros com CPF/CNPJ ") + cpf);
    // The save must not go on after the list is closed.
    Abort();
}

// Last checks and values before the record is written, in numbered steps. Each failed check puts
// the focus on its field before calling Aviso, because the method counts on Aviso not to return.
// The checks come before the grids are written, so a refused record leaves no dependants or
// references behind.
void TFormRegCliente::ProcBeforePost()
{
    TTabela &ds = cliDtSet();
    // 1. segment default of an insert started with F5
    const QString segtoPadrao = tConfig::SegtoPadrao();
    // Applies when all three hold: the field is blank, a default other than "0" is configured, and
    // the insertion came from F5 outside the opening of the form. An edited record with a blank
    // segment stays blank.
    if (edtSEGTO->text().trimmed().isEmpty() && segtoPadrao != u"0" && insercaoF5_)
        ds.FieldByName(QStringLiteral("SEGTO")).SetValue(segtoPadrao.toInt());
    // 2.
    if (!pnlFilialNFGrupo->isVisibleTo(this))
        ds.FieldByName(QStringLiteral("CODFILNF")).Clear();
    // 3.
    const QString senhaCot = getSenhaCot->text().trimmed();
    // This edit has no digit validator, so letters can be typed and are refused here. An empty
    // text passes and is stored as null.
    for (QChar ch : senhaCot)
        if (!ch.isDigit()) {
            getSenhaCot->setFocus();
            Aviso(QStringLiteral("O Campo \"Senha p/ Cotação\" deve ser numérico."));
        }
    // The quotation price entry compares the supplier's typed password with
    // this column as it stands, so it keeps its plain numeric form.
    ds.FieldByName(QStringLiteral("SENHACOT")).SetValue(senhaCot.isEmpty() ? QVariant() : QVariant(senhaCot.toLongLong()));
    // 4.
    if (exigeCpf_ && edtCPFCGC->Vazio()) {
        edtCPFCGC->setFocus();
        Aviso(QStringLiteral("Favor informar o CPF/CNPJ."));
    }
    // 5.
    const QString relacao = relacaoAtual();
    // Suppliers (F) and carriers (T) need document and city whatever the settings say.
    if (relacao == u"F" || relacao == u"T")
        VerificaEdits({edtCPFCGC, edtMUNICIPIO}, {QStringLiteral("CPF/CNPJ"), QStringLiteral("Município")});
    // 6.
    if (LeConfig(QStringLiteral("Dav_validarEndereco")) == u"TRUE") {
        // The two lists run in parallel: the caption at a position names the edit at the same
        // position in the first list.
        VerificaEdits({edtENDERECO, edtNUMERO, edtMUNICIPIO, edtBAIRRO, edtREFCIA, edtFONE1, edtFONE2, edtCEP},
                      {QStringLiteral("Endereço"), QStringLiteral("Número"), QStringLiteral("Município"),
                       QStringLiteral("Bairro"), QStringLiteral("Referência"), QStringLiteral("Telefone"),
                       QStringLiteral("Telefone2"), QStringLiteral("CEP")});
        // A complete CEP has 10 characters once formatted, as in 12.345-678; a partly typed one
        // comes out with another length.
        if (FormataCEP(edtCEP->text()).size() != 10) {
            edtCEP->setFocus();
            Aviso(QStringLiteral("CEP inválido."));
        }
    }
    // 7. a firm: city, and the state registration for the city's state
    if (edtCPFCGC->text().trimmed().size() == 18) {
        VerificaEdits({edtMUNICIPIO}, {QStringLiteral("Município")});
        // The previous check catches a blank field; this one catches a typed 0, which is a text
        // but no city.
        if (edtMUNICIPIO->text().trimmed().toInt() == 0) {
            edtMUNICIPIO->setFocus();
            Aviso(QStringLiteral("Favor informar o campo \"Município\"."));
        }
        // The 18 characters tested above are a formatted CNPJ: 14 digits plus 4 separators. A
        // blank registration is accepted; a filled one is checked by the rules of the state in
        // pnlUF, which comes from the city and not from anything typed.
        const QString ie = edtINSCESTRG->text().trimmed();
        if (!ie.isEmpty() && !nfe::IEValida(ie, pnlUF->text().trimmed().toUpper(), true)) {
            edtINSCESTRG->setFocus();
            Aviso(QStringLiteral("Inscrição Estadual informada é inválida."));
        }
    }
    // a firm (CNPJ) has no sex: the list left at its first item is no choice
    if (edtCPFCGC->Digitos().size() == 14)
        if (TField *sexo = ds.FindField(QStringLiteral("SEXO")))
            sexo->Clear();
    // 8.
    if (edtAT_ROTA->isVisibleTo(this) && edtORDEMBARQUE->isVisibleTo(this))
        verificaOrdemEmbarque();
    // 9. dependants and references, inside the save's own transaction
    {
        TransacaoSql transacao;
        try {
            // The rows are tied to the person by this code, so the dataset field must already hold
            // it at this point of the save.
            gravaDependentesReferencias(ds.FieldByName(QStringLiteral("CODIGO")).AsInteger());
        } catch (const std::exception &) {
            // Undo first, tell the user next, then rethrow: without the rethrow the person would
            // be saved while the rows typed on the other page were lost.
            transacao.Cancela(true);
            MsgAlerta(QStringLiteral("Não foi possível salvar os dependentes/referências registrados."));
            throw;
        }
        transacao.Confirma();
    }
    // Change stamp of the record. edtUltAlteraClick reads these two fields back to say who changed
    // it and when.
    ds.FieldByName(QStringLiteral("ULTALTERA")).SetValue(QDateTime::currentDateTime());
    ds.FieldByName(QStringLiteral("USERATU")).SetValue(SessaoAtual().codUsuario);
    // The relation list is not filled from the field automatically, so its code is written back by
    // hand, as cliDtSetAfterScroll reads it by hand.
    ds.FieldByName(QStringLiteral("TPCAD")).SetValue(relacao);
}

// Writes the pending rows of both grids. The code in column 0 decides: 0 is a new row to insert, a
// negative number is a stored row to change or delete, a positive one is unchanged and skipped. If
// the "Outros" page was not opened for this record the grids are empty and nothing is written.
void TFormRegCliente::gravaDependentesReferencias(int codigo)
{
    const int usuario = SessaoAtual().codUsuario;
    if (!gridDep->Vazia())
        for (int l = 1; l < gridDep->RowCount(); ++l) {
            // A row without a name is an empty grid line.
            if (gridDep->Cells(2, l).trimmed().isEmpty())
                continue;
            const int cod = gridDep->Cells(0, l).trimmed().toInt();
            // Reduces the text shown to the stored letter: "Sim" gives "S" and "Não" gives "N".
            const QString liberado = gridDep->Cells(4, l).trimmed().toUpper().left(1);
            if (cod == 0)
                Cliente_IncluiDependente(codigo, gridDep->Cells(2, l), gridDep->Cells(3, l), usuario,
                                         QDateTime::fromString(agoraMinuto(), Qt::ISODate), liberado);
            else if (cod < 0)
                Cliente_LiberaDependente(-cod, liberado);
        }
    if (!gridRefcia->Vazia())
        for (int l = 1; l < gridRefcia->RowCount(); ++l) {
            // A stored reference may have a blank name, so a row is skipped just when the code is
            // blank as well.
            if (gridRefcia->Cells(2, l).trimmed().isEmpty() && gridRefcia->Cells(0, l).trimmed().isEmpty())
                continue;
            const int cod = gridRefcia->Cells(0, l).trimmed().toInt();
            // For a new reference the first letter of the type is stored: "Pessoal" P, "Comercial"
            // C, "Bancária" B. tabOutrosShow turns the same letters back into words, so a new type
            // needs a distinct first letter and an entry there.
            if (cod == 0)
                Cliente_IncluiReferencia(codigo, gridRefcia->Cells(1, l).trimmed().left(1), gridRefcia->Cells(2, l),
                                         gridRefcia->Cells(3, l));
            else if (cod < 0)
                Cliente_ExcluiReferencia(-cod);
        }
}

// ---- look-ups ----------------------------------------------------------------------

// The look-up offers the cities register ("F5 - Cadastro") to a user whose
// rights do not deny its menu action, as the other registers' look-ups do:
// a city missing from the list is registered from here.
void TFormRegCliente::edtMunicipioExit()
{
    AbreCadastro cadastro;
    // Both rights are needed, the menu and its item. Otherwise cadastro stays empty and the
    // look-up is opened without a register behind it.
    if (ChecaAcesso(QStringLiteral("nUtlConf")) && ChecaAcesso(QStringLiteral("nUtlConfCit")))
        cadastro = CadastroDe<TFormRegCidade>();
    // Columns and targets pair up by position: the code goes to the edit, the name to pnlCidade
    // and the state to pnlUF.
    reg_Browser(*Dados().Modelo(QStringLiteral("tCidades")), edtMUNICIPIO->text(),
                {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UF")}, {edtMUNICIPIO, pnlCidade, pnlUF},
                cadastro);
}

void TFormRegCliente::edtSegtoExit()
{
    BuscaNomeDoCodigo("tCliSegto", edtSEGTO, pnlSegto);
}

void TFormRegCliente::edtAt_RotaExit()
{
    BuscaNomeDoCodigo("tRota", edtAT_ROTA, pnlRota);
}

void TFormRegCliente::edtAt_BancoExit()
{
    BuscaNomeDoCodigo("tChPagB", edtAT_BANCO, pnlBanco);
}

void TFormRegCliente::edtCodfilNfExit()
{
    // 0 is a valid answer meaning "no treatment" and not a branch, so it must not reach the
    // look-up.
    if (edtCODFILNF->text().trimmed() == u"0") {
        pnlFilialNF->setText(QStringLiteral(" Sem Tratamento"));
        return;
    }
    BuscaNomeDoCodigo("tFiliais", edtCODFILNF, pnlFilialNF);
}

// Keeps the salesperson as it was on entering the field; edtAt_FunarioExit compares with it.
// eventFilter calls this on FocusIn.
void TFormRegCliente::edtAt_FunarioEnter() { funarioAnterior_ = edtAT_FUNARIO->text(); }

// Refuses to change a customer's salesperson while open visits exist. With 12 on entry and 15
// typed, an open visit puts 12 back and warns; without one, the name of 15 is looked up.
void TFormRegCliente::edtAt_FunarioExit()
{
    const QString novo = edtAT_FUNARIO->text();
    const int codigo = codigoAtual();
    // The visits are checked just for a real change: there was a code before, it differs from the
    // new one, and the record has a code. Filling in a blank salesperson passes freely.
    if (!funarioAnterior_.trimmed().isEmpty() && funarioAnterior_ != novo && codigo > 0) {
        if (Cliente_TemVisitasAbertas(codigo)) {
            const QString anterior = funarioAnterior_;
            // The old code is put back before the warning, since nothing after Aviso is expected
            // to run.
            edtAT_FUNARIO->setText(anterior);
            Aviso(QStringLiteral("Não é possivel alterar o vendedor %1 enquanto existir visitas em aberto para este cliente.")
                      .arg(anterior.trimmed()));
        }
    }
    BuscaNomeDoCodigo("tFunario", edtAT_FUNARIO, pnlFunario);
    // editingFinished can come more than once during one stay in the field (Enter, then leaving
    // it). Storing the accepted value makes the next comparison start from it.
    funarioAnterior_ = edtAT_FUNARIO->text();
}

// Keeps the loading order unique within a route. It runs on leaving the order field and again
// during the save, which also catches a route changed after the order was typed.
void TFormRegCliente::verificaOrdemEmbarque()
{
    const int rota = edtAT_ROTA->text().trimmed().toInt();
    const int ordem = edtORDEMBARQUE->text().trimmed().toInt();
    // A blank field reads as 0, so the check is skipped until both route and order are filled in.
    if (rota <= 0 || ordem <= 0)
        return;
    const int codigo = codigoAtual();
    TQuery q;
    q.SetSQL(QStringLiteral("SELECT codigo, nome FROM cliente WHERE at_rota = :rota AND ordembarque = :ordem "
                            "AND codigo <> :codigo ORDER BY codigo"));
    // The record itself is left out, or saving a customer unchanged would collide with its own
    // order.
    q.Param(QStringLiteral("rota"), rota).Param(QStringLiteral("ordem"), ordem).Param(QStringLiteral("codigo"), codigo);
    q.Open();
    if (q.IsEmpty())
        return;
    const QString dono = QStringLiteral("%1.%2").arg(q.FieldByName(QStringLiteral("codigo")).AsInteger())
                             .arg(q.FieldByName(QStringLiteral("nome")).AsString().trimmed());
    TQuery m;
    // Highest order among the other customers of the route. At least one exists here, because a
    // conflict was just found.
    m.SetSQL(QStringLiteral("SELECT MAX(ordembarque) AS maior FROM cliente WHERE at_rota = :rota AND codigo <> :codigo"));
    m.Param(QStringLiteral("rota"), rota).Param(QStringLiteral("codigo"), codigo);
    m.Open();
    edtORDEMBARQUE->setFocus();
    // Suggests the next free number at the end: if order 3 is taken and the highest is 12, the
    // field receives 13. It is set before the warning, which ends the method; the user still has
    // to accept it by saving.
    edtORDEMBARQUE->setText(QString::number(m.Fields(0).AsInteger() + 1));
    Aviso(QStringLiteral("Já existe um cliente para essa Rota com essa Ordem de Embarque. ") + dono);
}

void TFormRegCliente::edtOrdEmbarqueExit() { verificaOrdemEmbarque(); }

// Tells who last changed the record. Nothing happens without a record or when the user code is
// null.
void TFormRegCliente::edtUltAlteraClick()
{
    const TTabela &ds = cliDtSet();
    if (!temRegistro() || ds.FieldByName(QStringLiteral("USERATU")).IsNull())
        return;
    const int usuario = ds.FieldByName(QStringLiteral("USERATU")).AsInteger();
    QString nome = SessaoAtual().nomeUsuario;
    // The name is already known when the user is the one in session; otherwise it is read from the
    // table, and a user no longer there gives an empty name next to the code.
    if (usuario != SessaoAtual().codUsuario) {
        TQuery q;
        q.SetSQL(QStringLiteral("SELECT nome FROM usuario WHERE codigo = :c"));
        q.Param(QStringLiteral("c"), usuario);
        q.Open();
        nome = q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    }
    const QDateTime quando = ds.FieldByName(QStringLiteral("ULTALTERA")).AsDateTime();
    Alo(QStringLiteral("Alterado por último em %1 por %2.%3")
            .arg(quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
            .arg(usuario)
            .arg(nome));
}

void TFormRegCliente::imgSiteClick()
{
    if (edtSITE->text().trimmed().isEmpty())
        Aviso(QStringLiteral("Site não declarado."));
    // A false result covers both a text that abreSite refused and a desktop that could not open
    // the page; the message is the same.
    if (!abreSite(edtSITE->text()))
        Aviso(QStringLiteral("Endereço do site inválido: só são abertos endereços http ou https."));
}

// ---- dependants and references -------------------------------------------------------

void TFormRegCliente::tabOutrosShow()
{
    const TTabela &ds = cliDtSet();
    // The buttons follow the dataset's state: while browsing the lists are for reading, since
    // there would be no save to write the pending rows.
    const bool editando = ds.State() == EstadoDataSet::Editando || ds.State() == EstadoDataSet::Inserindo;
    AcessarEnabled({btnDepIncluir, btnDepLiberar, btnRefIncluir, btnRefApagar}, editando);
    if (!ds.Active())
        return;
    // Pending rows survive a page change. The references count as much as
    // the dependants: a customer without dependants would otherwise lose the
    // references typed in on coming back to this page.
    if ((!gridDep->Vazia() || !gridRefcia->Vazia()) && btnDepIncluir->isEnabled())
        return;
    // Reached while browsing, or while editing with both grids empty. In either case the rows are
    // read again from the database; a record without a code yet has none to read.
    const int codigo = codigoAtual();
    gridDep->Limpar();
    gridRefcia->Limpar();
    if (codigo <= 0)
        return;
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Aguarde, listando os dependentes..."));
    CarregaDependentesCliente(codigo, QStringLiteral("N"));
    // Both lists come through the same shared stored procedure object. The dependants must be
    // copied to the grid completely before CarregaReferenciasCliente runs, which reuses it.
    TDataSet &dep = Dados().StoredProc().DataSet();
    for (dep.First(); !dep.Eof(); dep.Next()) {
        const QString liberado = dep.FieldByName(QStringLiteral("Liberado")).AsString().trimmed().toUpper();
        gridDep->Adicionar({dep.FieldByName(QStringLiteral("Codigo")).AsString(),
                            dep.FieldByName(QStringLiteral("Cadastro")).AsDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                            dep.FieldByName(QStringLiteral("Nome")).AsString().trimmed(),
                            dep.FieldByName(QStringLiteral("CPF")).AsString().trimmed(),
                            liberado == u"S" ? QStringLiteral("Sim") : QStringLiteral("Não"),
                            dep.FieldByName(QStringLiteral("CodOp")).AsString().trimmed()});
    }
    MsgStatus(QStringLiteral("Aguarde, listando as referências..."));
    CarregaReferenciasCliente(codigo);
    TDataSet &ref = Dados().StoredProc().DataSet();
    for (ref.First(); !ref.Eof(); ref.Next()) {
        const QString tipo = ref.FieldByName(QStringLiteral("tipo")).AsString().trimmed().toUpper();
        // An unknown letter is shown as it is, so such a reference stays visible.
        const QString texto = tipo == u"P" ? QStringLiteral("Pessoal")
                              : tipo == u"C" ? QStringLiteral("Comercial")
                              : tipo == u"B" ? QStringLiteral("Bancária")
                                             : tipo;
        gridRefcia->Adicionar({ref.FieldByName(QStringLiteral("codigo")).AsString(), texto,
                               ref.FieldByName(QStringLiteral("nome")).AsString().trimmed(),
                               ref.FieldByName(QStringLiteral("fone")).AsString().trimmed()});
    }
    Dados().StoredProc().Close();
}

// Adds a dependant to the grid as pending, after checking the fields and asking for confirmation.
// Nothing is written until the save.
void TFormRegCliente::btnDepIncluirClick()
{
    VerificaEdits({edtDepNome, edtDepCpf}, {QStringLiteral("Nome"), QStringLiteral("CPF/CNPJ")});
    // Compared as text with the CPF/CNPJ column, so stored and typed documents match when
    // formatted alike. Rows added but not yet saved are compared too.
    const QString cpf = edtDepCpf->text().trimmed();
    for (int l = 1; l < gridDep->RowCount(); ++l)
        if (gridDep->Cells(3, l).trimmed() == cpf)
            Aviso(QStringLiteral("Dependente já cadastrado."));
    if (!pergunta(QStringLiteral("Dados OK?")))
        Abort();
    // Code "0" marks the row as new for gravaDependentesReferencias. A new dependant starts as
    // released.
    gridDep->Adicionar({QStringLiteral("0"), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                        edtDepNome->text().trimmed(), cpf, QStringLiteral("Sim"),
                        QString::number(SessaoAtual().codUsuario)});
    edtDepNome->clear();
    edtDepCpf->clear();
    gridDep->show();
    SetarPendencia();
}

// Switches the selected dependant between released and blocked. Heading and empty lines are
// ignored.
void TFormRegCliente::btnDepLiberarClick()
{
    const int l = gridDep->Row();
    if (l < 1 || gridDep->Cells(2, l).trimmed().isEmpty())
        return;
    if (!pergunta(QStringLiteral("Confirma alternancia de liberação de compra do dependente?")))
        Abort();
    // Changing the sign marks a stored row for update, and doing it twice cancels the change: 25
    // becomes -25 with "Não", then 25 again with "Sim", and the save skips it. A new row stays at
    // 0 and is simply inserted with the last choice.
    gridDep->SetCells(0, l, QString::number(-gridDep->Cells(0, l).trimmed().toInt()));
    gridDep->SetCells(4, l, gridDep->Cells(4, l).trimmed().toUpper() == u"SIM" ? QStringLiteral("Não") : QStringLiteral("Sim"));
    SetarPendencia();
}

void TFormRegCliente::btnRefIncluirClick()
{
    VerificaEdits({edtRefNome}, {QStringLiteral("Referência")});
    if (!pergunta(QStringLiteral("Confirma inclusão de referência?")))
        Abort();
    // Code "0" means new, as for the dependants. There is no duplicate check here, so the same
    // reference can be added twice.
    gridRefcia->Adicionar({QStringLiteral("0"), boxRefTipo->currentText(), edtRefNome->text().trimmed(),
                           edtRefFone->text().trimmed()});
    edtRefNome->clear();
    edtRefFone->clear();
    SetarPendencia();
}

// Removes the selected reference after confirmation; a stored one leaves the database at the save.
void TFormRegCliente::btnRefApagarClick()
{
    const int l = gridRefcia->Row();
    if (l < 1 || (gridRefcia->Cells(0, l).trimmed().isEmpty() && gridRefcia->Cells(2, l).trimmed().isEmpty()))
        return;
    if (!pergunta(QStringLiteral("Confirma exclusão da referência \"%1\" ?").arg(gridRefcia->Cells(2, l).trimmed())))
        Abort();
    const int cod = gridRefcia->Cells(0, l).trimmed().toInt();
    // A row that was just typed exists nowhere else and is dropped from the grid. A stored one,
    // say 40, becomes -40 and stays listed until the save deletes it. A row already negative is
    // left alone, so a second click does not undo the deletion, unlike the dependants' switch.
    if (cod == 0)
        gridRefcia->ExcluirLinha();
    else if (cod > 0)
        gridRefcia->SetCells(0, l, QString::number(-cod));
    SetarPendencia();
}

// ---- tool bar ----------------------------------------------------------------------------

void TFormRegCliente::btnDependentesClick()
{
    // Finds the people responsible for a dependant, by the start of the name or by document, and
    // replaces the records being browsed with them.
    QString texto;
    if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Informe o Nome ou CPF/CNPJ do Dependente:"), texto) ||
        texto.trimmed().isEmpty())
        Aviso(QStringLiteral("Não é possível efetuar a pesquisa.\nSolicitação não confirmada ou dados não informado."));
    texto = texto.toUpper();
    // Exactly 11 or 14 digits are taken as a complete document and formatted, because the search
    // compares text: 11 digits become the form 000.000.000-00. Anything else is searched as typed,
    // in upper case.
    const QString digitos = soNumero(texto);
    if (digitos.size() == 11 || digitos.size() == 14)
        texto = FormataCpfCnpj(digitos);
    TTabela &ds = cliDtSet();
    // The "%" is added at the end alone, so the match is on the beginning of name or document. The
    // typed text travels as a parameter; what goes into the statement itself is the dataset's own
    // table name.
    ds.OpenWhere(QStringLiteral("WHERE %1.codigo IN (SELECT resp FROM clidep WHERE nome LIKE :t OR cpf LIKE :t)")
                     .arg(ds.Tabela),
                 {{QStringLiteral("t"), texto + u'%'}});
    // Brings the panels, grids and labels in line with the new set of records, which may be empty.
    cliDtSetAfterScroll();
    AtualizaBotoes();
}

void TFormRegCliente::btnEnderecosClick()
{
    // Stops here without a record, since Aviso is expected not to return; the address form needs a
    // person's code.
    if (!temRegistro())
        Aviso(QStringLiteral("Registro não selecionado."));
    AbrirForm<TFormRegClienteEnderecos>(codigoAtual());
}

void TFormRegCliente::btnItemSeClick()
{
    const int codigo = codigoAtual();
    // The extra test for 0 matters because the code is the filter of the query below.
    if (!temRegistro() || codigo == 0)
        Aviso(QStringLiteral("Registro não selecionado ou inválido."));
    TTabela *modelo = Dados().Modelo(QStringLiteral("tItemSe"));
    TQuery &q = Dados().tQry1;
    SQL_Consulta(SQL_CODIGO(*modelo) + QStringLiteral(" WHERE itemse.pessoa = :p"), {{QStringLiteral("p"), codigo}});
    // Carries the field settings of the model over to the shared query before it is shown.
    SQL_CopiaCampos(*modelo, q);
    SQL_ExibeConsulta(q, QStringLiteral("Registro de ") + tConfig::RotuloServCtrlPlural());
}

void TFormRegCliente::btnVendAdicAFVClick()
{
    if (!temRegistro())
        Aviso(QStringLiteral("Registro não selecionado."));
    GanchosPessoas::AbreVendedoresAdicionais(codigoAtual(), edtAT_FUNARIO->text().trimmed().toInt());
}

void TFormRegCliente::mnuExtratoClick()
{
    if (!temRegistro())
        Aviso(QStringLiteral("Registro não selecionado."));
    const QString relacao = relacaoAtual();
    // The first argument is 2 for relations F and B and 1 for the others, so the statement depends
    // on the relation shown in the list at this moment.
    GanchosPessoas::AbreExtrato(relacao == u"F" || relacao == u"B" ? 2 : 1, codigoAtual());
}

void TFormRegCliente::mnuCuponsClick()
{
    if (!temRegistro())
        Aviso(QStringLiteral("Registro não selecionado."));
    GanchosPessoas::AbreCupons(codigoAtual());
}

void TFormRegCliente::mnuPedidosClick()
{
    if (!temRegistro())
        return;
    GanchosPessoas::AbrePedidos(codigoAtual());
}

// ---- purchase-release password -----------------------------------------------------------

void TFormRegCliente::GravaSenhaLibCompra(const QString &embaralhada, int operacao)
{
    // The code is taken before the transaction starts. An empty text removes the password. The
    // operation number goes with it: 1 for a first password, 2 for a change, 3 for a removal.
    const int codigo = codigoAtual();
    EmTransacao([&] {
        Cliente_GravaSenhaLibCompra(codigo, embaralhada, SessaoAtual().codUsuario, operacao);
    });
    // Reloads the record just while browsing. During an insertion or edit the dataset is left
    // untouched, so that typed values are not disturbed; senhaLibCompra reads the table directly
    // and sees the new password anyway.
    if (cliDtSet().State() == EstadoDataSet::Navegando) {
        cliDtSet().Refresh();
        cliDtSetAfterScroll();
    }
}

void TFormRegCliente::mnuSenhaImplementarClick()
{
    if (!temRegistro())
        return;
    // Read from the table at this moment; whether it is empty decides between operation 1 (first
    // password) and 2 (change).
    const QString armazenada = senhaLibCompra(codigoAtual());
    const int operacao = armazenada.isEmpty() ? 1 : 2;
    TFormRegClienteSenha dlg(armazenada, this);
    Dialogos::Executa(dlg);
    // Closing the dialog without confirming leaves the stored password as it was.
    if (!dlg.Confirmado())
        return;
    try {
        GravaSenhaLibCompra(EmbaralhaSenhaCliente(dlg.NovaSenha()), operacao);
    } catch (const std::exception &) {
        Abort();
    }
}

void TFormRegCliente::mnuSenhaDesbloquearClick()
{
    if (!temRegistro())
        return;
    // Checked before asking, so that the user is not made to confirm a removal with nothing to
    // remove.
    if (senhaLibCompra(codigoAtual()).isEmpty())
        Aviso(QStringLiteral("Cliente já se encontra sem Senha de Liberação de Compra."));
    if (!pergunta(QStringLiteral("Esse procedimento apagará a senha de liberação de compra do cliente.\nDeseja continuar?")))
        Abort();
    // If the write throws, the success message below is not reached.
    GravaSenhaLibCompra(QString(), 3);
    Alo(QStringLiteral("Senha de liberação do cliente retirada com êxito por \"%1\".").arg(SessaoAtual().nomeUsuario));
}

void TFormRegCliente::mnuSenhaHistoricoClick()
{
    if (!temRegistro())
        return;
    TQuery &q = Dados().tQry1;
    // The LEFT JOIN keeps operations whose user is gone from the table. The user is shown as code,
    // dot and name, for example "7.ANA"; for a missing user COALESCE leaves "7." where a null name
    // would have made the whole text null.
    const int n = SQL_Consulta(
        QStringLiteral("SELECT s.data, s.op, CAST(s.coduser AS VARCHAR(10)) || '.' || COALESCE(u.nome, '') AS usuario "
                       "FROM clisenha s LEFT JOIN usuario u ON u.codigo = s.coduser "
                       "WHERE s.cliente = :c ORDER BY s.data, s.op"),
        {{QStringLiteral("c"), codigoAtual()}});
    if (n == 0)
        Aviso(QStringLiteral("Registro não encontrado."));
    // The model supplies the settings of the columns it knows. "usuario" is put together by the
    // query, so its label is given by hand afterwards.
    if (TTabela *m = Dados().Modelo(QStringLiteral("tCliSenha")))
        SQL_CopiaCampos(*m, q);
    q.FieldByName(QStringLiteral("usuario")).SetDisplayLabel(QStringLiteral("Usuário"));
    SQL_ExibeResultado(q, QStringLiteral("Implementação de Senhas :: ") + edtNOME->text().trimmed());
}

// ---- event filter: the salesperson edit's entry, the last-change label ----------------------

bool TFormRegCliente::eventFilter(QObject *o, QEvent *e)
{
    // Runs before the edit itself handles the event, so the value kept is the one from before any
    // typing.
    if (o == edtAT_FUNARIO && e->type() == QEvent::FocusIn)
        edtAt_FunarioEnter();
    if (o == lblUltAltera && e->type() == QEvent::MouseButtonRelease)
        ExecutaProtegido([this] { edtUltAlteraClick(); });
    // Neither event is consumed: the base filter decides, and the controls go on receiving focus
    // and mouse as usual.
    return TFormReg::eventFilter(o, e);
}
