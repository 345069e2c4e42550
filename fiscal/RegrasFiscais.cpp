/*
 * Lets the user edit two rule lists, one by item type and one of CFOP pairs, and stores them in
 * the database. The lists in tipos_ and cfops_ are the working state and the grids only mirror
 * them, so a change goes to the list first and Refaz then redraws both grids. Saving writes the
 * database first; when PublicaOnLine holds, it goes on to write the rule files, pack them and send
 * the package by FTP. The button handlers count on Aviso not returning, since the code after it
 * assumes that the check passed.
 */
#include "fiscal/RegrasFiscais.h"

#include "frame/config/Pastas.h"
#include "frame/controls/Grade.h"
#include "frame/core/Arquivos.h"
#include "frame/db/ErroBanco.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/net/Compactacao.h"
#include "frame/net/Ftp.h"
#include "frame/session/Util.h"
#include "frame/messages/StatusEscopo.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

namespace {

// Destination folder handed to FtpEnvia when the package is published.
const QString pastaUtil = QStringLiteral("util");

}  // namespace

// ---- the rules editor ------------------------------------------------------------------

namespace {

// The parent widget owns the button, so callers keep the pointer only to place and connect it. The
// object name lets the button be found by name in the widget tree.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

}  // namespace

// Builds the types box, the CFOP box and the button bar, connects the buttons and only then loads
// the rules. Refaz needs the grids and boxTributo to exist, so the loading has to stay at the end.
TFormFisco_Regra1::TFormFisco_Regra1(QWidget *parent) : TFormPadrao(parent)
{
    setWindowTitle(QStringLiteral("Definição de Regras Fiscais"));
    auto *raiz = new QGridLayout(this);
    auto *gt = new QGroupBox(QStringLiteral("Definição de Tipos"), this);
    auto *lt = new QGridLayout(gt);
    edtTipo = NovoEdit(gt, "edtTipo", 2);
    // The order of these entries is the stored code: Tributo is the list index plus one, so
    // "2.Isento" at index 1 is saved as 2. Reordering them would change the meaning of rules
    // already stored.
    boxTributo = NovaLista(gt, "boxTributo", {QStringLiteral("1.Tributado"), QStringLiteral("2.Isento"), QStringLiteral("3.Outros")});
    edtCfopTrib = NovoEdit(gt, "edtCfopTrib", 3);
    edtCfopOutros = NovoEdit(gt, "edtCfopOutros", 3);
    lt->addWidget(new QLabel(QStringLiteral("Tipo:"), gt), 0, 0);
    lt->addWidget(edtTipo, 0, 1);
    lt->addWidget(new QLabel(QStringLiteral("Tributo:"), gt), 1, 0);
    lt->addWidget(boxTributo, 1, 1);
    LinhaDeGrade(lt, gt, 2, {{QStringLiteral("CFOP Tributado/Outros:"), {edtCfopTrib, edtCfopOutros}}});
    lt->addWidget(new QLabel(QStringLiteral("Os CFOP's Tributado e Outros deverão ser informados apenas os últimos 3 dígitos."), gt), 3, 0, 1, 3);
    lt->addWidget(new QLabel(QStringLiteral("Deixe os campos de CFOP's vazios para que a definição ocorra com base na tabela de CFOP's."), gt), 4, 0, 1, 3);
    auto *insT = botao(gt, "btnInserirTipo", QStringLiteral("Inserir"));
    auto *apaT = botao(gt, "btnApagarTipo", QStringLiteral("Apagar"));
    lt->addWidget(insT, 5, 0);
    lt->addWidget(apaT, 5, 1);
    gridTipos = NovoControle<tGrade>(gt, "gridTipos");
    gridTipos->SetColunas({QStringLiteral("Tipo"), QStringLiteral("Tributo"), QStringLiteral("CFOP Trib."), QStringLiteral("CFOP Outros")});
    gridTipos->SetIndexar(-1);
    lt->addWidget(gridTipos, 6, 0, 1, 3);
    raiz->addWidget(gt, 0, 0);

    auto *gc = new QGroupBox(QStringLiteral("Definição de CFOP's"), this);
    auto *lc = new QGridLayout(gc);
    edtCfop1 = NovoEdit(gc, "edtCfop1", 4);
    edtCfop2 = NovoEdit(gc, "edtCfop2", 4);
    LinhaDeGrade(lc, gc, 0, {{QStringLiteral("CFOP Origem/Destino:"), {edtCfop1, edtCfop2}}});
    auto *insC = botao(gc, "btnInserirCfop", QStringLiteral("Inserir"));
    auto *apaC = botao(gc, "btnApagarCfop", QStringLiteral("Apagar"));
    lc->addWidget(insC, 1, 0);
    lc->addWidget(apaC, 1, 1);
    gridCfop = NovoControle<tGrade>(gc, "gridCfop");
    gridCfop->SetColunas({QStringLiteral("Origem"), QStringLiteral("Destino")});
    gridCfop->SetIndexar(-1);
    lc->addWidget(gridCfop, 2, 0, 1, 3);
    raiz->addWidget(gc, 0, 1);

    auto *obter = botao(this, "btnObter", QStringLiteral("Obter"));
    auto *salvar = botao(this, "btnSalvar", QStringLiteral("Salvar"));
    auto *fechar = botao(this, "btnFechar", QStringLiteral("Fechar"));
    auto *barra = new QHBoxLayout;
    barra->addWidget(obter);
    barra->addWidget(salvar);
    barra->addWidget(fechar);
    raiz->addLayout(barra, 1, 0, 1, 2);

    // Runs a handler inside ExecutaProtegido, so that what Aviso raises is dealt with there and
    // does not escape into Qt's signal delivery. The handler pointer is captured by value because
    // the lambda outlives the constructor.
    auto liga = [this](QPushButton *b, void (TFormFisco_Regra1::*m)()) {
        connect(b, &QPushButton::clicked, this, [this, m] { ExecutaProtegido([&] { (this->*m)(); }); });
    };
    liga(insT, &TFormFisco_Regra1::btnInserirTipoClick);
    liga(apaT, &TFormFisco_Regra1::btnApagarTipoClick);
    liga(insC, &TFormFisco_Regra1::btnInserirCfopClick);
    liga(apaC, &TFormFisco_Regra1::btnApagarCfopClick);
    liga(obter, &TFormFisco_Regra1::btnObterClick);
    liga(salvar, &TFormFisco_Regra1::btnSalvarClick);
    // Connected directly because close returns bool and so does not fit the void member pointer
    // that liga takes.
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);

    // the editor starts from the rules this database uses
    tipos_.Carregar();
    cfops_.Carregar();
    Refaz();
}

// Rebuilds both grids from the lists, in list order, and goes back to the first row. The previous
// selection is lost, so a handler must read the selected row before calling this.
void TFormFisco_Regra1::Refaz()
{
    gridTipos->Limpar();
    for (int i = 0; i < tipos_.Quantidade(); ++i) {
        const auto r = tipos_.Item(i);
        // Tributo counts from 1 and the combo from 0, so 3 shows the text at index 2, "3.Outros".
        // A CFOP of 0 means not informed and is shown as an empty cell.
        gridTipos->Adicionar({r.Tipo, boxTributo->itemText(r.Tributo - 1), r.CfopTributado ? QString::number(r.CfopTributado) : QString(),
                              r.CfopOutros ? QString::number(r.CfopOutros) : QString()});
    }
    gridCfop->Limpar();
    for (int i = 0; i < cfops_.Quantidade(); ++i) {
        const auto r = cfops_.Item(i);
        gridCfop->Adicionar({QString::number(r.CfopOrigem), QString::number(r.CfopDestino)});
    }
    gridTipos->Primeiro();
    gridCfop->Primeiro();
}

void TFormFisco_Regra1::btnObterClick()
{
    MsgStatus(QStringLiteral("Aguarde..."));
    MsgStatusEscopo fecha;
    // The download comes before the two reloads; the other way round the screen would still show
    // the rules from before it.
    tFisco_RegraUtils::ObterOnLine();
    tipos_.Carregar();
    cfops_.Carregar();
    Refaz();
}

void TFormFisco_Regra1::btnInserirTipoClick()
{
    VerificaEdits({edtTipo}, {QStringLiteral("Tipo")});
    // The type is the key of its rule: btnApagarTipoClick finds a rule by this text alone, so a
    // second one with the same type could not be told apart.
    if (gridTipos->Locate(0, edtTipo->text().trimmed()))
        Aviso(QStringLiteral("Registro já informado."));
    tRegistroTipo r;
    r.Tipo = edtTipo->text().trimmed();
    r.Tributo = boxTributo->currentIndex() + 1;
    // An empty field converts to 0, the value Refaz shows as blank and the screen text describes
    // as leaving the decision to the CFOP table.
    r.CfopTributado = edtCfopTrib->text().trimmed().toInt();
    r.CfopOutros = edtCfopOutros->text().trimmed().toInt();
    tipos_.Adicionar(r);
    Refaz();
    edtCfopTrib->clear();
    edtCfopOutros->clear();
    edtTipo->setFocus();
}

void TFormFisco_Regra1::btnInserirCfopClick()
{
    VerificaEdits({edtCfop1, edtCfop2}, {QStringLiteral("CFOP Origem"), QStringLiteral("CFOP Destino")});
    // The grid holds the origin as a formatted number, so the typed text is converted the same way
    // before the search: "0102" is looked up as "102".
    if (gridCfop->Locate(0, QString::number(edtCfop1->text().trimmed().toInt())))
        Aviso(QStringLiteral("Registro já informado."));
    cfops_.Adicionar({edtCfop1->text().trimmed().toInt(), edtCfop2->text().trimmed().toInt()});
    Refaz();
    edtCfop1->clear();
    edtCfop2->clear();
    edtCfop1->setFocus();
}

void TFormFisco_Regra1::btnApagarTipoClick()
{
    if (gridTipos->Vazia())
        Aviso(QStringLiteral("Registro não selecionado."));
    if (!pergunta(QStringLiteral("Confirma exclusão?")))
        return;
    // The rule is found by its key and not by the grid's row number, so the deletion does not
    // depend on rows and list positions matching.
    const QString tipo = gridTipos->Cells(0, gridTipos->Row()).trimmed();
    for (int i = 0; i < tipos_.Quantidade(); ++i)
        if (tipos_.Item(i).Tipo.trimmed() == tipo) {
            tipos_.Apagar(i);
            // Leaves the loop at once, because the deletion has changed the list that the index
            // runs over.
            break;
        }
    Refaz();
}

void TFormFisco_Regra1::btnApagarCfopClick()
{
    if (gridCfop->Vazia())
        Aviso(QStringLiteral("Registro não selecionado."));
    if (!pergunta(QStringLiteral("Confirma exclusão?")))
        return;
    // Same approach as for types, with the origin CFOP as the key, compared as a number.
    const int origem = gridCfop->Cells(0, gridCfop->Row()).trimmed().toInt();
    for (int i = 0; i < cfops_.Quantidade(); ++i)
        if (cfops_.Item(i).CfopOrigem == origem) {
            cfops_.Apagar(i);
            break;
        }
    Refaz();
}

void TFormFisco_Regra1::btnSalvarClick()
{
    if (!pergunta(QStringLiteral("Dados OK?")))
        return;
    MsgStatusEscopo fecha;
    MsgStatus(QStringLiteral("Salvando regras de Tipos e CFOP..."));
    // The database is written before any publishing step, so a failed upload still leaves the
    // rules stored here, as the last warning tells the user.
    GravaRegrasFiscais(tipos_, cfops_);
    if (!PublicaOnLine()) {
        MsgStatus();
        Alo(QStringLiteral("As regras fiscais foram gravadas nesta base de dados e valem a partir do próximo lançamento."));
        close();
        return;
    }
    const QString pasta = DiretorioAplicacao();
    MsgStatus(QStringLiteral("Salvando regras de Tipos..."));
    tipos_.Gravar(pasta);
    MsgStatus(QStringLiteral("Salvando regras de CFOP..."));
    cfops_.Gravar(pasta);
    MsgStatus(QStringLiteral("Salvando..."));
    const QString zip = QDir(pasta).filePath(tFisco_RegraUtils::ArquivoPacote());
    // Removes a package left by an earlier run, so the new one does not start from old content.
    tUtil::ApagaArquivo(zip);
    CompactaArquivos({QDir(pasta).filePath(tFisco_RegraUtils::ArquivoTipos()), QDir(pasta).filePath(tFisco_RegraUtils::ArquivoCfop())}, zip);
    bool enviado = false;
    if (FtpConectado()) {
        try {
            // A missing connection, a false result and an EFtpFalha all end as enviado false, so
            // the clean-up below runs in these cases too.
            enviado = FtpEnvia({zip}, pastaUtil);
        } catch (const EFtpFalha &) {
            enviado = false;
        }
    }
    FtpDesconecta();
    // The two rule files and the package are only needed for the upload and are removed whether or
    // not it worked.
    for (const QString &a : {tFisco_RegraUtils::ArquivoTipos(), tFisco_RegraUtils::ArquivoCfop(), tFisco_RegraUtils::ArquivoPacote()})
        tUtil::ApagaArquivo(QDir(pasta).filePath(a));
    MsgStatus();
    if (!enviado) {
        MsgAlerta(QStringLiteral("As regras fiscais foram gravadas nesta base de dados, mas não foi possível enviá-las ao "
                                 "conteúdo on-line.\nVerifique a conexão com Internet e salve novamente."));
        // The form stays open after a failed upload, with the lists intact, so the user can press
        // "Salvar" again.
        return;
    }
    Alo(QStringLiteral("Os registros foram exportado com sucesso ao conteúdo on-line.\nObserve que para fazer uso do mesmo deve "
                       "ser realizada uma atualização da base de dados."));
    close();
}
