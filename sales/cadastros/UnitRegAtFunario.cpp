/*
 * Runs the salespeople register and the window that transfers a customer portfolio. On the
 * register, moving to a row refreshes the city panels and rebuilds three tick lists (subgroups,
 * branches, team) from the stored links; the lists stay disabled until an edit begins, and saving
 * an edited row writes the ticked entries back. An insert starts with empty lists and the firm's
 * address. The transfer window receives the current salesperson as destination, looks up the
 * origin, optionally includes open receivables, and closes after a successful transfer, whereupon
 * the register refreshes itself.
 */
#include "sales/cadastros/UnitRegAtFunario.h"

#include "frame/db/ErroBanco.h"
#include "frame/config/Config.h"
#include "frame/controls/Edits.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Dados.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/db/DataSet.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/Mensagens.h"
#include "frame/messages/StatusEscopo.h"
#include "maintenance/replication/Replicacao.h"
#include "registers/dados/RotinasPessoas.h"
#include "sales/documento/RegrasCadastros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QListWidget *lista(QWidget *p, const char *nome)
{
    auto *l = new QListWidget(p);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// Rebuilds the list from scratch, so ticks not yet saved are lost. Setting flags and check states
// emits itemChanged, which matters to a list that has a handler connected.
void preenche(QListWidget *l, const QStringList &entradas, const QStringList &marcadas)
{
    l->clear();
    for (const QString &e : entradas) {
        auto *it = new QListWidgetItem(e, l);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // whole entries are compared, so "2.CAFE" never ticks "12.CAFE TORRADO"
        it->setCheckState(marcadas.contains(e) ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList marcadas(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked) r << l->item(i)->text();
    return r;
}

QList<int> codigos(const QListWidget *l)
{
    QList<int> r;
    // Entries whose code is 0 or less are dropped, so the result holds positive codes only.
    for (const QString &e : marcadas(l))
        if (const int c = CodigoDaEntrada(e); c > 0) r << c;
    return r;
}

} // namespace

TFormRegAtFunario::TFormRegAtFunario(QWidget *parent) : TFormReg(parent)
{
    setObjectName(QStringLiteral("FormRegAtFunario"));
    setWindowTitle(QStringLiteral("Vendedores"));
    auto *raiz = new QVBoxLayout(pnlCampos());
    pgcVendedor = NovoControle<QTabWidget>(pnlCampos(), "pgcVendedor");
    raiz->addWidget(pgcVendedor);

    auto *dados = new QWidget(pgcVendedor);
    auto *g = new QGridLayout(dados);
    // The class inherits CamposEndereco, so *this is the struct whose pointers get filled. The
    // address block takes rows 0 to 5 and l becomes 6, the first free row.
    int l = MontaEndereco(dados, g, 0, 40, "edtUF", *this);
    // l is captured by reference, so the helper follows each later change of row; it never
    // advances the row itself.
    auto linha = [&](const char *rotulo, QWidget *w, int col = 0, int largura = 1) { LinhaRotulada(g, l, rotulo, w, col, largura); };
    // RG and CPF go on row 6, the two phones on 7 and the e-mail on 8. Unlike MontaEndereco, this
    // leaves l on the last used row, hence the ++l further down.
    LinhasDeTexto(dados, g, l,
                  {{&edtRG, "edtRG", 20, "RG:"},
                   {&edtCPF, "edtCPF", 14, "CPF:", 2},
                   {&edtFONE1, "edtFONE1", 17, "Fone (1):"},
                   {&edtFONE2, "edtFONE2", 17, "Fone (2):", 2},
                   {&edtMAIL, "edtMAIL", 50, "E-Mail:", 0, 3}});
    edtCPF->setInputMask(QStringLiteral("999.999.999-99;_"));
    ++l;
    edtFATOR1 = NovoEditNum(dados, "edtFATOR1", 2);
    linha("Com.Vista:", edtFATOR1);
    edtFATOR2 = NovoEditNum(dados, "edtFATOR2", 2);
    linha("Com.Prazo:", edtFATOR2, 2);
    ++l;
    edtINATIVO = NovaCaixa(dados, "edtINATIVO", QStringLiteral("Inativar para Vendas."));
    g->addWidget(edtINATIVO, l, 0, 1, 2);
    edtINATIVASERVICO = NovaCaixa(dados, "edtINATIVASERVICO", QStringLiteral("Inativar para Serviço."));
    g->addWidget(edtINATIVASERVICO, l++, 2, 1, 2);
    g->setRowStretch(l, 1);
    pgcVendedor->addTab(dados, QStringLiteral("Dados"));

    auto *afv = new QWidget(pgcVendedor);
    auto *ga = new QGridLayout(afv);
    edtEXPAFV = NovaCaixa(afv, "edtEXPAFV", QStringLiteral("Utiliza módulo de AFV"));
    edtSUPAFV = NovaCaixa(afv, "edtSUPAFV", QStringLiteral("Supervisor AFV"));
    edtSUPAFV->setToolTip(QStringLiteral("O supervisor terá acesso a todos os clientes."));
    edtVNDSUBGRUPOAFV = NovaLista(afv, "edtVNDSUBGRUPOAFV", {QStringLiteral("Disponível para venda"), QStringLiteral("Não disponível para venda")});
    ga->addWidget(edtEXPAFV, 0, 0);
    ga->addWidget(edtSUPAFV, 0, 1);
    ga->addWidget(new QLabel(QStringLiteral("Disponibilidade no AFV:"), afv), 1, 0);
    ga->addWidget(edtVNDSUBGRUPOAFV, 1, 1);
    chkSubgrupos = lista(afv, "chkSubgrupos");
    chkFiliais = lista(afv, "chkFiliais");
    chkEquipe = lista(afv, "chkEquipe");
    ga->addWidget(new QLabel(QStringLiteral("Subgrupos:"), afv), 2, 0);
    ga->addWidget(new QLabel(QStringLiteral("Filiais:"), afv), 2, 1);
    ga->addWidget(chkSubgrupos, 3, 0);
    ga->addWidget(chkFiliais, 3, 1);
    ga->addWidget(chkEquipe, 4, 0, 1, 2);
    pgcVendedor->addTab(afv, QStringLiteral("Módulo AFV"));

    btnImportCli = new QPushButton(QStringLiteral("Importar Clientes"), pnlCampos());
    btnImportCli->setObjectName(QStringLiteral("btnImportCli"));
    btnImportCli->setToolTip(QStringLiteral("Importar Clientes de outro Vendedor"));
    raiz->addWidget(btnImportCli, 0, Qt::AlignLeft);

    AoSairProtegido(edtMUNICIPIO, [this] { edtMunicipioExit(); });
    // clicked comes from the user and not from setChecked, so code that loads a row has to call
    // edtSupAFVClick itself.
    connect(edtSUPAFV, &QCheckBox::clicked, this, [this] { edtSupAFVClick(); });
    AoClicarProtegido(btnImportCli, [this] { btnImportCliClick(); });
    // "Loja" and "Depósito" of one branch exclude each other: one stock place a branch
    connect(chkFiliais, &QListWidget::itemChanged, this, [this](QListWidgetItem *it) {
        if (it->checkState() != Qt::Checked) return;
        const int codigo = CodigoDaEntrada(it->text());
        for (int i = 0; i < chkFiliais->count(); ++i) {
            QListWidgetItem *o = chkFiliais->item(i);
            // Unticking the other entry emits itemChanged again; that nested call returns at the
            // first test because its item is no longer checked, so the handler cannot loop.
            if (o != it && CodigoDaEntrada(o->text()) == codigo && o->checkState() == Qt::Checked) o->setCheckState(Qt::Unchecked);
        }
    });
    SetModeBeforeIns(true);
    SetModeIns(true);
    SetBeforeEdit(true);
    SetAfterEdit(true);
    SetBeforePost(true);
}

void TFormRegAtFunario::FormShow()
{
    SetModeloDataSet(*Dados().Modelo(QStringLiteral("tFunario")), QStringLiteral("CODIGO"));
    // Blanks and letter case are ignored: " true" switches the module on, while an empty or
    // different value hides its tab.
    const bool afv = LeConfig(QStringLiteral("ATIVAAFV")).trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    // Index 1 is the second page added in the constructor; changing the order of the addTab calls
    // would hide the wrong page.
    pgcVendedor->setTabVisible(1, afv);
    for (QListWidget *l : {chkSubgrupos, chkFiliais, chkEquipe})
        l->setEnabled(false);
    chkEquipe->setVisible(false);
    TFormReg::FormShow();
}

void TFormRegAtFunario::cliDtSetAfterScroll()
{
    // The base call goes first, since the steps below read the code, municipality and supervisor
    // controls of the row just reached.
    TFormReg::cliDtSetAfterScroll();
    edtMunicipioExit();
    edtSupAFVClick();
    const int codigo = StrToInt2(edtCODIGO->text().trimmed());
    if (codigo > 0) MontaChkListBox(codigo);
}

void TFormRegAtFunario::edtMunicipioExit() { MostraCidade(*this, *this); }

// Only hides the team list. Its ticks remain, and ProcBeforePost still collects them and passes
// them on beside the supervisor flag.
void TFormRegAtFunario::edtSupAFVClick() { chkEquipe->setVisible(edtSUPAFV->isChecked()); }

void TFormRegAtFunario::MontaChkListBox(int vendedor)
{
    // The same setting goes to both branch calls below, because preenche ticks an entry only when
    // the two texts are identical.
    const bool deposito = tConfig::EST_ESTOQUEDEPOSITO();
    preenche(chkSubgrupos, EntradasSubgrupos(), SubgruposDoVendedor(vendedor));
    {
        // Ticking stored entries would otherwise run the handler that unticks the other entry of
        // the same branch, altering the list while it is being loaded. The inner braces end the
        // block right after the fill.
        const QSignalBlocker b(chkFiliais);
        preenche(chkFiliais, EntradasFiliais(deposito), FiliaisDoVendedor(vendedor, deposito));
    }
    preenche(chkEquipe, EntradasEquipe(), EquipeDoSupervisor(vendedor));
}

void TFormRegAtFunario::limpaListas()
{
    for (QListWidget *l : {chkSubgrupos, chkFiliais, chkEquipe}) {
        l->clear();
        l->setEnabled(false);
    }
}

void TFormRegAtFunario::ProcBeforeIns()
{
    if (!checkCadDescart(QStringLiteral("VENDOR"))) Aviso(QStringLiteral("Não é possível efetuar o cadastro.\nSolicite o registro a matriz."));
}

void TFormRegAtFunario::ProcIns()
{
    // Without this the links of the salesperson shown before would stay on screen. The lists are
    // also disabled, as ProcBeforePost stores links for an edited row only.
    limpaListas();
    EnderecoDaEmpresa(*this, *this);
}

void TFormRegAtFunario::ProcBeforeEdit()
{
    for (QListWidget *l : {chkSubgrupos, chkFiliais, chkEquipe})
        l->setEnabled(true);
    edtSupAFVClick();
}

void TFormRegAtFunario::ProcAfterEdit()
{
    // The code is taken from the dataset and not from the panel. Rebuilding replaces the entries
    // but leaves the lists enabled or disabled as they were.
    const int codigo = cliDtSet().FieldByName(QStringLiteral("CODIGO")).AsInteger();
    if (codigo > 0) MontaChkListBox(codigo);
}

// The links are rewritten inside the save's transaction, so a failure
// leaves the row and its links as they were. A new salesperson has none yet.
void TFormRegAtFunario::ProcBeforePost()
{
    TTabela &ds = cliDtSet();
    // a blank masked CPF is no number: nothing is stored, not its literals
    if (edtCPF->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty()) ds.FieldByName(QStringLiteral("CPF")).Clear();
    // Placed after the CPF step so that a new row also gets its blank CPF cleared; only the links
    // below are reserved for edited rows.
    if (ds.State() != EstadoDataSet::Editando) return;
    VinculosVendedor v;
    v.subgrupos = codigos(chkSubgrupos);
    v.supervisor = edtSUPAFV->isChecked();
    v.equipe = codigos(chkEquipe);
    // Branches are passed as whole entries and not as codes, because "Loja" and "Depósito" of one
    // branch share the same code and the number alone would not tell them apart.
    v.filiais = FiliaisDasEntradas(marcadas(chkFiliais));
    GravaVinculosVendedor(ds.FieldByName(QStringLiteral("CODIGO")).AsInteger(), v);
}

void TFormRegAtFunario::mF7Click()
{
    TFormReg::mF7Click();
    // Empties and disables the lists after the base call. They are filled again from the stored
    // links only if the dataset is back in browsing state.
    limpaListas();
    const int codigo = StrToInt2(edtCODIGO->text().trimmed());
    if (codigo > 0 && cliDtSet().State() == EstadoDataSet::Navegando) MontaChkListBox(codigo);
}

void TFormRegAtFunario::mF6Click()
{
    TFormReg::mF6Click();
    limpaListas();
    const int codigo = StrToInt2(edtCODIGO->text().trimmed());
    if (codigo > 0) MontaChkListBox(codigo);
}

void TFormRegAtFunario::mF3Click()
{
    TTabela &ds = cliDtSet();
    // The tests run left to right, so the code field is read only from an open dataset that has a
    // row. The check comes before the base call, and Aviso is relied on not to return when
    // movements exist.
    if (ds.Active() && !ds.IsEmpty() && VendedorTemMovimentos(ds.FieldByName(QStringLiteral("CODIGO")).AsInteger()))
        Aviso(QStringLiteral("Vendedor não pode ser apagado, pois existem movimentos vinculados. Utilize a opção INATIVAR PARA VENDAS."));
    TFormReg::mF3Click();
}

void TFormRegAtFunario::btnImportCliClick()
{
    TTabela &ds = cliDtSet();
    // The transfer needs a stored row that is not being edited or inserted, since its code becomes
    // the destination.
    if (!ds.Active() || ds.IsEmpty() || ds.State() != EstadoDataSet::Navegando) Aviso(QStringLiteral("Não há registro selecionado."));
    TFormRegSelectFunario f(ds.FieldByName(QStringLiteral("CODIGO")).AsInteger(), this);
    Dialogos::Executa(f);
    // Runs however the dialog was closed, so the controls and lists are refreshed after a
    // cancelled transfer too.
    cliDtSetAfterScroll();
}

// ---- portfolio transfer ---------------------------------------------------------

TFormRegSelectFunario::TFormRegSelectFunario(int destino, QWidget *parent) : TFormConfRelat2(parent), destino_(destino)
{
    setObjectName(QStringLiteral("FormRegSelectFunario"));
    setWindowTitle(QStringLiteral("Importar Clientes de outro Vendedor"));
    auto *g = new QGridLayout(pnlCampos());
    edtVendor = NovoEdit(pnlCampos(), "edtVendor", 6);
    edtVendor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edtVendor));
    edtNomeVendor = NovoPainel(pnlCampos(), "edtNomeVendor", 60);
    edtNomeVendor->setMinimumWidth(260);
    chkFlagFinanc = NovaCaixa(pnlCampos(), "chkFlagFinanc", QStringLiteral("Importar Financeiro (Contas a Receber)."));
    g->addWidget(new QLabel(QStringLiteral("Vendedor:"), pnlCampos()), 0, 0);
    g->addWidget(edtVendor, 0, 1);
    g->addWidget(edtNomeVendor, 0, 2);
    g->addWidget(chkFlagFinanc, 1, 0, 1, 3);
    AoSairProtegido(edtVendor, [this] { edtVendorExit(); });
    connect(chkFlagFinanc, &QCheckBox::clicked, this, [this] { ExecutaProtegido([this] { chkFlagFinancClick(); }); });
}

void TFormRegSelectFunario::edtVendorExit()
{
    if (edtVendor->text().trimmed().isEmpty()) return;
    // The lookup is given both edits to fill, so the origin is read from edtVendor after the call
    // and not before it.
    if (SQL_Browser(*Dados().Modelo(QStringLiteral("tFunario")), edtVendor->text(), {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                    {edtVendor, edtNomeVendor}))
        origem_ = StrToInt2(edtVendor->text());
}

void TFormRegSelectFunario::chkFlagFinancClick()
{
    if (!chkFlagFinanc->isChecked()) return;
    const Currency aberto = ValorAbertoVendedor(origem_);
    if (aberto <= Currency()) {
        // setChecked does not emit clicked, so clearing the box here does not start this handler
        // again.
        chkFlagFinanc->setChecked(false);
        Aviso(QStringLiteral("Registros em abertos não encontrados"));
    }
    // The box stays ticked only if the user agrees. The three texts are substituted in one pass,
    // so a percent sign in a name is not taken for a placeholder.
    if (!MsgPergunta(QStringLiteral("Deseja passar o valor em aberto de R$ %1 para o vendedor %2.%3?")
                         .arg(CurrToStr2(aberto), edtVendor->text().trimmed(), edtNomeVendor->text().trimmed())))
        chkFlagFinanc->setChecked(false);
}

void TFormRegSelectFunario::ProcessarRelat()
{
    MsgStatus(QStringLiteral("Aguarde Processando..."));
    // A local object, destroyed on every way out of the method, exceptions included.
    MsgStatusEscopo fecha;
    // origem_ starts at 0 and is set by a successful lookup in edtVendorExit, so this catches a
    // run where no origin was chosen.
    if (origem_ <= 0) Aviso(QStringLiteral("Informe o vendedor de origem dos clientes."));
    try {
        TransfereCarteiraVendedor(origem_, destino_, chkFlagFinanc->isChecked());
    } catch (const EAbort &) {
        // This handler stands before the general one so that a deliberate abort passes through
        // without being reported as a failure.
        throw;
    } catch (const std::exception &e) {
        // the reason for the user; a server's own text (it may quote the
        // row's values) goes only to sql.err, masked
        MsgAlerta(QStringLiteral("Falha no processamento da transação atual.\n") + MensagemParaUsuario(e));
        // Ends the run here, so the success message and accept() below are reached only after a
        // completed transfer.
        Abort();
    }
    MsgInformacao(QStringLiteral("Concluído com Sucesso."));
    accept();
}
