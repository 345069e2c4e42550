/*
 * Maintains the types of internal movement and, in a second dialog, which users may insert, cancel
 * or reverse items under each type. In TFormRegMovint the controls depend on each other, and
 * aplicaRegras brings them back in line whenever a record is shown, inserted or edited;
 * ProcBeforePost then checks and completes the record before it is stored. Controls are named
 * "edt" plus a column name, and much of the code finds them again by that name. The restriction
 * dialog receives the type's code in Tag, works on its grid alone, and writes the grid to movintu
 * in processaF7.
 */
#include "stock/movimento/UnitRegMovint.h"

#include "registers/produtos/DialogosEstoque.h"


#include "frame/config/Config.h"
#include "frame/controls/Grade.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/forms/AbrirForm.h"
#include "frame/forms/Construcao.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/Browser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// One check box of the form: coluna gives the object name after the "edt" prefix, and texto is the
// caption. The caption is read as UTF-8, so it may hold accents; the column name is read as
// Latin-1.
struct Caixa { const char *coluna; const char *texto; };
// The order here is the order of the rows on the form. "TRANSF" becomes edtTRANSF, the name the
// constructor and FormShow use to look boxes up, so a renamed entry has to be renamed there and in
// kSoEstoque as well.
const Caixa kCaixas[] = {
    {"USERCHK", "Ativar restrição de Usuários."},
    {"BLOQSEMEST", "Bloquear lançamento de item se não houver estoque (Saída)."},
    {"ETIQITENS", "Disponibilizar etiquetas dos itens para impressão."},
    {"REPTANTE", "Solicitar Representante na movimentação."},
    {"LANCROTATIVO", "Lançamento Rotativo dos Itens (não informar quantidade e preço)."},
    {"INATIVOS", "Permitir o lançamento de Itens Inativos."},
    {"TRANSF", "Efetuar transferência recursiva (Loja/Depósito ou Depósito/Loja)."},
    {"VENDOR", "Solicitar Vendedor/Funcionário na movimentação."},
    {"FIL", "Solicitar Código Filial de Origem/Destino."},
    {"MULTIPLO", "Criticar quantidade de unidade \"Múltiplo\"."},
    {"MOVENTPREREQ", "Necessário confirmar Movimento de Saída para Origem de Entrada."},
    {"SUBSTITEM", "Substituir a quantidade do item  já lançado."},
    {"IMPORTPRECOCADASTRO", "Inserir preço de cadastro do produto ao importar itens. "},
    {"ALTERARVALOR", "Não permitir alteração de valor do item no lançamento."},
    {"ALTERARCUSTO", "Permitir alteração de custo do item na movimentação."},
    {"VINCULOSAIDA", "Exigir vínculo com movimentação de saída."},
    {"NFELANCTO", "Perguntar se deseja emitir Nota Fiscal quando posição do lançamento for Finalizada."},
    {"FLAGALIQICMS", "Alterar produtos Isentos para Tributado e aplicar a Alíquota desta Movimentação."},
    {"OCULTAR_TRIBUTOS", "Ocultar valor aproximado dos tributos na NF-e."},
};
// hidden in the operation-nature mode
const char *const kSoEstoque[] = {"USERCHK", "BLOQSEMEST", "ETIQITENS", "REPTANTE", "INATIVOS", "TRANSF",
                                  "VENDOR", "FIL", "MULTIPLO", "MOVENTPREREQ", "IMPORTPRECOCADASTRO"};

// A code left at 0: what applies without one, said beside it.
void semCodigo(QLineEdit *codigo, QLabel *nome, const QString &texto)
{
    codigo->setText(QStringLiteral("0"));
    nome->setText(texto);
}

} // namespace

TFormRegMovint::TFormRegMovint(QWidget *parent)
    : TFormRegSimples(QStringLiteral("Cadastro de Movimentos"), QStringLiteral("tMovint"),
                      {{QStringLiteral("NOME"), QStringLiteral("Descrição:"), 30, true, false}}, parent)
{
    QWidget *c = pnlCampos();
    QFormLayout *f = layoutCampos();
    // Takes the member pointer by reference, so the call both creates the box and sets the member.
    auto combo = [&](QComboBox *&cb, const char *nome, const char *rotulo, const QStringList &itens) {
        cb = new QComboBox(c);
        cb->setObjectName(QString::fromLatin1(nome));
        cb->addItems(itens);
        f->addRow(QString::fromUtf8(rotulo), cb);
    };
    combo(edtMOVTO, "edtMOVTO", "Movimento:", {QStringLiteral("Entrada"), QStringLiteral("Saída")});
    // The order of the entries is part of the logic: edtModoClick and ProcBeforePost test for
    // index 1, "Aquisitivo", and edtAlterarCustoClick selects index 1 of the price box, "Custo".
    // New entries belong at the end.
    combo(edtMODO, "edtMODO", "Modo:", {QStringLiteral("Operacional"), QStringLiteral("Aquisitivo")});
    combo(edtPRECO, "edtPRECO", "Preço:", {QStringLiteral("Nenhum"), QStringLiteral("Custo"), QStringLiteral("Venda")});
    combo(edtSTATUS, "edtSTATUS", "Posição Inicial:",
          {QStringLiteral("Fechado"), QStringLiteral("Aberto"), QStringLiteral("Trânsito"), QStringLiteral("Pendente")});
    combo(edtORDEMITENS, "edtORDEMITENS", "Ordem dos Itens:", {QStringLiteral("Código"), QStringLiteral("Descrição")});
    f->addRow(QStringLiteral("Opção do Impresso (0 - Padrão):"),
              CodigoEPainel(c, edtRELAT, "edtRELAT", 6, pnlRelat, "pnlRelat", 0, 0));
    for (const Caixa &k : kCaixas) {
        auto *ck = new QCheckBox(QString::fromUtf8(k.texto), c);
        ck->setObjectName(QStringLiteral("edt") + QString::fromLatin1(k.coluna));
        f->addRow(QString(), ck);
    }
    // These three boxes were made by the loop above, so the lookup by name has to come after it.
    // The connections below and the rule methods use the pointers.
    edtALTERARCUSTO = Controle<QCheckBox>(QStringLiteral("edtALTERARCUSTO"));
    edtFLAGALIQICMS = Controle<QCheckBox>(QStringLiteral("edtFLAGALIQICMS"));
    edtTRANSF = Controle<QCheckBox>(QStringLiteral("edtTRANSF"));
    const QList<std::pair<const char *, const char *>> cfops = {{"CFOPTRIBE", "Dentro do Estado - Tributado Isento:"},
                                                                {"CFOPSTE", "Dentro do Estado - Substituição Tributária:"},
                                                                {"CFOPTRIBI", "Fora do Estado - Tributado Isento:"},
                                                                {"CFOPSTI", "Fora do Estado - Substituição Tributária:"}};
    for (const auto &p : cfops)
        f->addRow(QString::fromUtf8(p.second), NovoEditDigitos(c, QStringLiteral("edt") + QString::fromLatin1(p.first), 4));
    f->addRow(QStringLiteral("Cód. tabela PIS/COFINS para os Itens:"),
              CodigoEPainel(c, edtPISCOF, "edtPISCOF", 3, pnlPisCof, "pnlPisCof", 0, 0));
    const QList<std::pair<const char *, const char *>> csts = {{"CST3", "CST/CSOSN Isento:"}, {"CST1", "CST/CSOSN Tributado:"},
                                                               {"CST4", "CST/CSOSN Não Tributado:"},
                                                               {"CST2", "CST/CSOSN Subst.Tributária:"}};
    // Two of these fields take part in rules elsewhere: CST3 is locked while the special ICMS rate
    // is on, and CST1 must then hold three characters, the most that can be typed here.
    for (const auto &p : csts) {
        auto *e = new QLineEdit(c);
        e->setObjectName(QStringLiteral("edt") + QString::fromLatin1(p.first));
        e->setMaxLength(3);
        f->addRow(QString::fromUtf8(p.second), e);
    }
    auto *legenda = NovoBotao(c, "btnLegendaCst", QStringLiteral("?"));
    legenda->setToolTip(QStringLiteral("Código de Regimes Tributários"));
    f->addRow(QString(), legenda);
    AoClicarProtegido(legenda, [this] { btnLegendaCstClick(); });
    edtALIQICMS = NovoControle<QLineEdit>(c, "edtALIQICMS");
    f->addRow(QStringLiteral("Aliquota de ICMS:"), edtALIQICMS);
    auto *btn = NovoBotao(c, "btnUserRestrict", QStringLiteral("Configuração da Restrição de Usuários."));
    f->addRow(QString(), btn);

    // Connected only now because filling a combo box already fires currentIndexChanged; an earlier
    // connection would run edtModoClick before edtALTERARCUSTO points to a box.
    connect(edtMODO, &QComboBox::currentIndexChanged, this, [this] { edtModoClick(); });
    connect(edtALTERARCUSTO, &QCheckBox::toggled, this, [this] { edtAlterarCustoClick(); });
    connect(edtFLAGALIQICMS, &QCheckBox::toggled, this, [this] { edtFlagAliqICMSClick(); });
    AoSairProtegido(edtRELAT, [this] { edtRelatExit(); });
    AoSairProtegido(edtPISCOF, [this] { edtPisCofExit(); });
    AoClicarProtegido(btn, [this] { btnUserRestrictClick(); });
    SetModeIns();
    SetAfterEdit();
    SetBeforePost();
}

void TFormRegMovint::FormShow()
{
    // Both settings must be on for the operation-nature mode. The flag is set before the base
    // FormShow, so any scroll that happens in there already applies the rules for the right mode.
    naturezaOperacao_ = tConfig::Liga(QStringLiteral("MODATACADO")) && tConfig::Liga(QStringLiteral("AtivaAFV"));
    if (naturezaOperacao_) {
        // the stock-only rows leave the form: the price box takes the place
        // of direction and mode, and the remaining switches move up
        setWindowTitle(QStringLiteral("Natureza da Operação"));
        QFormLayout *f = layoutCampos();
        for (QWidget *w : std::initializer_list<QWidget *>{edtMOVTO, edtMODO})
            f->setRowVisible(w, false);
        // Boxes are looked up by name, and a name without a control is skipped. Hiding the whole
        // layout row takes its label away too and leaves no gap.
        for (const char *c : kSoEstoque)
            if (QWidget *w = Controle(QStringLiteral("edt") + QString::fromLatin1(c)))
                f->setRowVisible(w, false);
    }
    TFormRegSimples::FormShow();
    aplicaRegras();
}

// Moving to another record changes the values the rules depend on, so they are applied again once
// the base class has done its part.
void TFormRegMovint::cliDtSetAfterScroll()
{
    TFormRegSimples::cliDtSetAfterScroll();
    aplicaRegras();
}

// Brings enabled states, visibility and the two description panels in line with the current
// values. edtModoClick goes first because it may clear edtALTERARCUSTO, which edtAlterarCustoClick
// reads next.
void TFormRegMovint::aplicaRegras()
{
    edtModoClick();
    edtAlterarCustoClick();
    edtFlagAliqICMSClick();
    // This can only lock the box, never unlock it: a box that is already disabled stays so. That
    // is why ProcIns and ProcAfterEdit enable it themselves after calling aplicaRegras.
    edtSTATUS->setEnabled(!naturezaOperacao_ && edtSTATUS->isEnabled());
    const QString relat = edtRELAT->text().trimmed();
    // Empty text, "0" and text that isn't a number all count as no code, since toInt gives 0 for
    // them. With a real code the panel is left as it is.
    if (relat.isEmpty() || relat.toInt() == 0)
        pnlRelat->setText(QStringLiteral(" Padrão"));
    const QString pis = edtPISCOF->text().trimmed();
    if (pis.isEmpty() || pis.toInt() == 0)
        pnlPisCof->setText(QStringLiteral(" Vinculado ao cadastro do Item."));
}

void TFormRegMovint::edtModoClick()
{
    // cost changes belong to acquisitions only
    const bool aquisitivo = edtMODO->currentIndex() == 1;
    // Clearing a checked box fires toggled, which runs edtAlterarCustoClick and so releases the
    // price box. If the box was already clear no signal comes, which is one reason aplicaRegras
    // calls that method itself.
    if (!aquisitivo)
        edtALTERARCUSTO->setChecked(false);
    edtALTERARCUSTO->setVisible(aquisitivo);
}

// A type that may change costs works with the cost price, so the price box is set to "Custo" and
// locked there.
void TFormRegMovint::edtAlterarCustoClick()
{
    if (edtALTERARCUSTO->isChecked())
        edtPRECO->setCurrentIndex(1);
    // The state of edtMODO is the yardstick: the price box is never open while the mode box is
    // locked, for instance when the record can't be edited.
    edtPRECO->setEnabled(!edtALTERARCUSTO->isChecked() && edtMODO->isEnabled());
}

// The rate and the exempt CST exclude each other: with the flag on, exempt products are treated as
// taxed, so the rate opens and CST3 closes; with it off, the reverse.
void TFormRegMovint::edtFlagAliqICMSClick()
{
    edtALIQICMS->setEnabled(edtFLAGALIQICMS->isChecked());
    if (QWidget *cst3 = Controle(QStringLiteral("edtCST3")))
        cst3->setEnabled(!edtFLAGALIQICMS->isChecked());
}

// Resolves the typed print layout through reg_Browser, which is given the code field and the panel
// to work with. No code, code 0 or a failed lookup ends in "0" and the default text, so an unknown
// number doesn't stay in the field.
void TFormRegMovint::edtRelatExit()
{
    const QString codigo = edtRELAT->text().trimmed();
    bool achou = false;
    if (!codigo.isEmpty() && codigo.toInt() != 0) {
        // Limits the lookup to entries with tabela 'M'. It is a named object so that it lives
        // until the block ends, and thus through the reg_Browser call.
        RestricaoConsulta soMov(QStringLiteral("etiq_cad.tabela = 'M'"));
        achou = reg_Browser(*Dados().Modelo(QStringLiteral("tEtiq_Cad")), codigo, {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                            {edtRELAT, pnlRelat});
    }
    if (!achou) semCodigo(edtRELAT, pnlRelat, QStringLiteral(" Padrão"));
}

void TFormRegMovint::edtPisCofExit()
{
    const QString codigo = edtPISCOF->text().trimmed();
    // The query runs only for a nonzero code. Its result lands in the shared tQry2, so the name is
    // read at once, before other code can reuse that query.
    if (!codigo.isEmpty() && codigo.toInt() != 0 &&
        SQL_Consulta(QStringLiteral("SELECT codigo, nome FROM piscof WHERE codigo = :c"), {{QStringLiteral("c"), codigo.toInt()}},
                     &Dados().tQry2) > 0)
        pnlPisCof->setText(QStringLiteral(" ") + Dados().tQry2.Fields(1).AsString().trimmed());
    else
        semCodigo(edtPISCOF, pnlPisCof, QStringLiteral(" Vinculado ao cadastro do Item."));
}

// A new record starts with "0", meaning no code, in the layout and PIS/COFINS fields. The zeros go
// in before aplicaRegras so that the panels show the default texts instead of those of the record
// shown before.
void TFormRegMovint::ProcIns()
{
    edtRELAT->setText(QStringLiteral("0"));
    edtPISCOF->setText(QStringLiteral("0"));
    edtALIQICMS->setText(QStringLiteral("0"));
    aplicaRegras();
    edtSTATUS->setEnabled(!naturezaOperacao_);
}

void TFormRegMovint::ProcAfterEdit()
{
    aplicaRegras();
    // Has to follow aplicaRegras, which would otherwise keep a box that was locked while browsing
    // locked during the edit. In operation-nature mode it stays locked.
    edtSTATUS->setEnabled(!naturezaOperacao_);
}

// Last step before a record is stored: it checks combinations that single fields can't check and
// fills in values the user left out.
void TFormRegMovint::ProcBeforePost()
{
    // Recursive transfer moves stock between shop and warehouse, so it needs warehouse stock to be
    // configured. The focus is set first so that the user is on the box in question.
    if (edtTRANSF->isChecked() && !tConfig::EST_ESTOQUEDEPOSITO()) {
        edtTRANSF->setFocus();
        Aviso(QStringLiteral("Não é possível atender a configuração de Transferência Recursiva.\n"
                             "Sistema não configurado para estoque em Depósito."));
    }
    // Costs may change only in acquisitive mode. The "0" goes straight into the record, so a value
    // stored earlier doesn't survive a change of mode.
    if (edtMODO->currentIndex() != 1)
        cliDtSet().FieldByName(QStringLiteral("ALTERARCUSTO")).SetAsString(QStringLiteral("0"));
    // With the flag on, the rate must not be zero and CST1 needs its full three characters: "00"
    // is refused, "000" passes. With the flag off neither is checked.
    if (edtFLAGALIQICMS->isChecked()) {
        if (StrToCurr2(edtALIQICMS->text()).isZero())
            Aviso(QStringLiteral("Informe o valor da Alíquota de ICMS."));
        if (Controle<QLineEdit>(QStringLiteral("edtCST1"))->text().trimmed().size() < 3)
            Aviso(QStringLiteral("Informe um CST/CSOSN Tributado válido."));
    }
    TTabela &ds = cliDtSet();
    // Untouched fields are stored as 0 rather than null, the same value that stands for "no code"
    // on the form. Values already present are kept.
    for (const char *c : {"RELAT", "PISCOF", "ALIQICMS"})
        if (ds.FieldByName(QString::fromLatin1(c)).IsNull())
            ds.FieldByName(QString::fromLatin1(c)).SetAsInteger(0);
}

void TFormRegMovint::btnLegendaCstClick() { AbrirForm<TFormRegEstoqueCST>(0, true); }

void TFormRegMovint::btnUserRestrictClick()
{
    // The code is read from the form's label; an empty label converts to 0 and is refused like a
    // missing record. The restriction dialog finds the code in Tag(), where its rows are read and
    // written.
    const int codigo = Controle<QLabel>(QStringLiteral("edtCODIGO"))->text().trimmed().toInt();
    if (codigo == 0)
        Aviso(QStringLiteral("Registro não selecionado ou inválido."));
    AbrirForm<TFormRegMovint_UserRestrict>(codigo);
}

// ---- user restrictions ------------------------------------------------------------

TFormRegMovint_UserRestrict::TFormRegMovint_UserRestrict(QWidget *parent) : TFormRegLancto(parent)
{
    setWindowTitle(QStringLiteral("Movimentação Interna - Configuração da Restrição de Usuários"));
    auto *lay = new QHBoxLayout(pnlCampos());
    edtCodUser_ = NovoEditDigitos(pnlCampos(), QStringLiteral("edtCodUser"), 4);
    pnlNomeUser_ = NovoPainel(pnlCampos(), "pnlNomeUser");
    ckInserir_ = NovaCaixa(pnlCampos(), "ckInserir", QStringLiteral("Inserir"));
    ckCancelar_ = NovaCaixa(pnlCampos(), "ckCancelar", QStringLiteral("Cancelar"));
    ckEstorno_ = NovaCaixa(pnlCampos(), "ckEstorno", QStringLiteral("Estorno de Item"));
    auto *incluir = NovoBotao(pnlCampos(), "btnIncluir", QStringLiteral("Incluir"));
    lay->addWidget(new QLabel(QStringLiteral("Usuário:"), pnlCampos()));
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodUser_, pnlNomeUser_, ckInserir_, ckCancelar_, ckEstorno_, incluir})
        lay->addWidget(w);
    // Leaving the user field looks the user up and ticks the three flags again, so flags have to
    // be set after the user.
    AoSairProtegido(edtCodUser_, [this] { edtCodUserExit(); });
    AoClicarProtegido(incluir, [this] { btnIncluirClick(); });
    // a double click toggles a flag here; it does not save
    disconnect(grid(), &QAbstractItemView::doubleClicked, this, nullptr);
    // The base class's double-click handler is disconnected just before, as both would run
    // otherwise. Model rows count from 0 while row 0 of Cells is the heading, hence the added 1:
    // the first user, model row 0, is grid row 1.
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        ExecutaProtegido([this, i] { gridDblClick(i.column(), i.row() + 1); });
    });
}

void TFormRegMovint_UserRestrict::FormShow()
{
    TFormRegLancto::FormShow();
    TQuery t;
    t.SetSQL(QStringLiteral("SELECT nome FROM movint WHERE codigo = :c"));
    t.Param(QStringLiteral("c"), Tag());
    t.Open();
    setWindowTitle(QStringLiteral("Mov. Interna :: Configuração da Restrição de Usuários - %1.%2")
                       .arg(Tag())
                       .arg(t.IsEmpty() ? QString() : t.Fields(0).AsString().trimmed()));
    tGrade *g = grid();
    // This column order is a contract with the rest of the class: code in 0, name in 1, and
    // Inserir, Cancelar and Estorno in 2 to 4. btnIncluirClick, gridDblClick and processaF7
    // address the cells by these numbers.
    g->SetColunas({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Inserir"), QStringLiteral("Cancelar"),
                   QStringLiteral("Estorno")});
    g->ExpandirColuna(1);
    TQuery q;
    // The outer join keeps restrictions whose user is no longer in usuario; they appear without a
    // name and still go back to the table on saving.
    q.SetSQL(QStringLiteral("SELECT m.coduser, u.nome, m.inserir, m.cancelar, m.estorno FROM movintu m "
                            "LEFT JOIN usuario u ON u.codigo = m.coduser WHERE m.codigo = :c ORDER BY u.nome"));
    q.Param(QStringLiteral("c"), Tag());
    q.Open();
    // Only "1" is shown as "Sim"; "0", empty and other text become "Não".
    auto simNao = [](const TField &f) { return f.AsString().trimmed() == QLatin1String("1") ? QStringLiteral("Sim") : QStringLiteral("Não"); };
    for (q.First(); !q.Eof(); q.Next())
        g->Adicionar({q.Fields(0).AsString(), q.Fields(1).AsString().trimmed(), simNao(q.Fields(2)), simNao(q.Fields(3)),
                      simNao(q.Fields(4))});
    limparGets();
}

// Prepares the entry line for the next user. The flags start ticked, so a user is added with all
// three rights unless some are taken away.
void TFormRegMovint_UserRestrict::limparGets()
{
    edtCodUser_->clear();
    pnlNomeUser_->clear();
    for (QCheckBox *c : {ckInserir_, ckCancelar_, ckEstorno_})
        c->setChecked(true);
    edtCodUser_->setFocus();
}

// The lookup's outcome isn't examined here; btnIncluirClick checks on its own that the user
// exists. An empty field returns early, leaving the name and flags as they were.
void TFormRegMovint_UserRestrict::edtCodUserExit()
{
    if (edtCodUser_->text().trimmed().isEmpty())
        return;
    if (TTabela *m = Dados().Modelo(QStringLiteral("tUsers")))
        SQL_Browser(*m, edtCodUser_->text(), {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {edtCodUser_, pnlNomeUser_});
    for (QCheckBox *c : {ckInserir_, ckCancelar_, ckEstorno_})
        c->setChecked(true);
}

// Adds the user to the grid, or overwrites the row if the user is already there, so one user
// doesn't get two rows. The database changes only when processaF7 runs.
void TFormRegMovint_UserRestrict::btnIncluirClick()
{
    VerificaEdits({edtCodUser_}, {QStringLiteral("Usuário")});
    TQuery u;
    u.SetSQL(QStringLiteral("SELECT nome FROM usuario WHERE codigo = :c"));
    u.Param(QStringLiteral("c"), edtCodUser_->text().toInt());
    u.Open();
    if (u.IsEmpty())
        Aviso(QStringLiteral("Usuário não cadastrado."));
    auto sn = [](QCheckBox *c) { return c->isChecked() ? QStringLiteral("Sim") : QStringLiteral("Não"); };
    tGrade *g = grid();
    // Converting to a number and back drops leading zeros: "0007" becomes "7", which then matches
    // a row that shows "7".
    const QString codigo = QString::number(edtCodUser_->text().toInt());
    int linha = -1;
    // Starts at 1 to pass over the heading row; linha stays -1 when the user isn't in the grid
    // yet.
    for (int r = 1; r < g->RowCount(); ++r)
        if (g->Cells(0, r).trimmed() == codigo)
            linha = r;
    // The values follow the column order set in FormShow, as the loop below writes them by
    // position. The name comes from the query, not from the panel.
    const QStringList valores = {codigo, u.Fields(0).AsString().trimmed(), sn(ckInserir_), sn(ckCancelar_), sn(ckEstorno_)};
    if (linha < 0)
        g->Adicionar(valores);
    else
        for (int c = 0; c < valores.size(); ++c)
            g->SetCells(c, linha, valores[c]);
    limparGets();
}

// Switches a right between "Sim" and "Não" for the columns Inserir and Cancelar; the heading, rows
// without a code and other columns are ignored. Estorno is set by entering the user again in
// btnIncluirClick.
void TFormRegMovint_UserRestrict::gridDblClick(int coluna, int linha)
{
    tGrade *g = grid();
    if (linha < 1 || (coluna != 2 && coluna != 3) || g->Cells(0, linha).trimmed().isEmpty())
        return;
    g->SetCells(coluna, linha, g->Cells(coluna, linha) == QLatin1String("Sim") ? QStringLiteral("Não") : QStringLiteral("Sim"));
}

// Replaces the type's whole list with the content of the grid: all its rows are deleted, then one
// is inserted per user. A user no longer in the grid thereby loses the entry, and no comparison
// with the old rows is needed.
void TFormRegMovint_UserRestrict::processaF7()
{
    MsgStatus(QStringLiteral("Aguarde, processando..."));
    SQL_Executa(QStringLiteral("DELETE FROM movintu WHERE codigo = :c"), {{QStringLiteral("c"), Tag()}});
    tGrade *g = grid();
    // Reverse of simNao in FormShow: exactly "Sim" is stored as "1", other text as "0". The words
    // used in the grid must therefore stay the same in FormShow, btnIncluirClick, gridDblClick and
    // here.
    auto um = [](const QString &t) { return t == QLatin1String("Sim") ? QStringLiteral("1") : QStringLiteral("0"); };
    for (int r = 1; r < g->RowCount(); ++r) {
        // Rows without a code are passed over; toInt would turn them into entries for user 0.
        if (g->Cells(0, r).trimmed().isEmpty())
            continue;
        SQL_Executa(QStringLiteral("INSERT INTO movintu (codigo, coduser, inserir, cancelar, estorno) VALUES (:t, :u, :i, :c, :e)"),
                    {{QStringLiteral("t"), Tag()}, {QStringLiteral("u"), g->Cells(0, r).toInt()},
                     {QStringLiteral("i"), um(g->Cells(2, r))}, {QStringLiteral("c"), um(g->Cells(3, r))},
                     {QStringLiteral("e"), um(g->Cells(4, r))}});
    }
}
