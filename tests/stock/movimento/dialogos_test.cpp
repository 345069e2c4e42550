// The import dialogs that check what they return, the movement type
// register's refusals and the user restriction screen.
#include "MovIntTest.h"
#include "common/Povoado.h"

#include "stock/AcoesEstoque.h"
#include "stock/movimento/DialogosMovInterna.h"
#include "stock/movimento/UnitRegMovint.h"
#include "stock/posting/Utilitarios.h"

#include "frame/app/Acoes.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Protegido.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/messages/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

// Drives the import dialogs, the pickers, the type register and the user restriction screen
// through their own controls and handlers, then checks the choice returned, the message shown or
// the rows written. Povoa supplies three branches and type 9, and Movimento writes header rows
// straight into movintc without posting anything. Where a refusal is expected, the handler runs
// inside ExecutaProtegido, or under EXPECT_THROW when the abort itself is being checked. Forms
// opened by a menu action or a button are closed by a Dialogos script, which is cleared once its
// work is done.
class DialogosMovIntTest : public Povoado<MovIntTest>
{
protected:
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        // Branch 1 is updated because its row is already there; the other two are inserted.
        Exec(QStringLiteral("UPDATE filiais SET nome = 'MATRIZ' WHERE codigo = 1"));
        Exec(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (2, 'CENTRO')"));
        Exec(QStringLiteral("INSERT INTO filiais (codigo, nome) VALUES (3, 'BAIRRO')"));
        Tipo(9, QStringLiteral("S"), QStringLiteral("T"));
    }
    void Movimento(int codigo, const char *posicao, int codfil, int filop)
    {
        // The destination goes in without quotes so that it can be NULL: a filop of 0 means the
        // movement is directed to no branch in particular.
        Exec(QStringLiteral("INSERT INTO movintc (codigo, movint, posicao, tipo, codfil, filop, obs) VALUES (%1, 9, '%2', 'S', %3, %4, 'X')")
                 .arg(codigo)
                 .arg(QLatin1String(posicao))
                 .arg(codfil)
                 .arg(filop > 0 ? QString::number(filop) : QStringLiteral("NULL")));
    }
};

TEST_F(DialogosMovIntTest, ImportacaoDeOutraFilialSoDeMovimentoEmTransitoParaEsta)
{
    Movimento(10, "T", 1, 0);   // this branch, even in transit
    Movimento(11, "F", 2, 0);
    Movimento(12, "T", 2, 3);   // directed to a third branch
    Movimento(13, "T", 2, 1);
    struct Caso { int numero; const char *mensagem; bool ok; };
    // Each refused row isolates one check. Number 10 is in transit, so only its origin, branch 1,
    // can stop it; 11 comes from branch 2 but is closed; 12 is in transit from branch 2 but goes
    // to 3; 99 has no row. Number 13 meets all the conditions, and its null message selects the
    // confirmation checks below.
    const Caso casos[] = {
        {10, "Não é possível importar movimento de mesma filial.", false},
        {11, "A operação está disponível somente para os movimentos em \"Trânsito\".\nPosição do Momento nº 11:  \"Fechado\".", false},
        {12, "O Movimento nº 12 está direcionado a \"BAIRRO\".", false},
        {99, "Registro não encontrado.", false},
        {13, nullptr, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero);
        // A new dialog for each case, so an Ok() or a number from the one before cannot carry
        // over.
        TFormEstMovInterna_Import d;
        d.show();
        d.Controle<QLineEdit>(QStringLiteral("edtNumero"))->setText(QString::number(c.numero));
        // Emptied so that ultimo() can only return a message raised by this case.
        mensagens.limpa();
        ExecutaProtegido([&] { d.btnOkClick(); });
        EXPECT_EQ(d.Ok(), c.ok);
        if (c.mensagem)
            EXPECT_EQ(mensagens.ultimo(), QString::fromUtf8(c.mensagem));
        else {
            // The text is checked in two pieces because the processing value between them is left
            // out of the comparison. CENTRO is the name of branch 2, the movement's codfil, and X
            // is the obs written by Movimento.
            EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Confirma importação do Movimento nº 13 ?\n\n   Processamento:  ")));
            EXPECT_TRUE(mensagens.ultimo().contains(QStringLiteral("   Origem:  CENTRO\n   Obs.:  X")));
            EXPECT_EQ(d.Numero(), 13);
        }
    }
}

// The pickers give their choice only when closed with OK: Esc, like
// "Cancelar", leaves nothing chosen even after a number was shown.
TEST_F(DialogosMovIntTest, SeletoresSoDevolvemAEscolhaFechadosComOk)
{
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        TFormPesquisaMovInterna m;
        m.show();
        m.Controle<QLineEdit>(QStringLiteral("edtCodMovInt"))->setText(QStringLiteral("13"));
        TFormPesquisaCompra c;
        c.show();
        c.Controle<QLineEdit>(QStringLiteral("edtCodCompraNF"))->setText(QStringLiteral("70"));
        TFormEstMovInterna_ImportCSV a;
        a.show();
        a.Controle<QLineEdit>(QStringLiteral("edtArq"))->setText(QStringLiteral("/tmp/itens.csv"));
        // All three share the base TFormConfRelat, so one loop closes them through the same
        // handlers.
        for (TFormConfRelat *d : std::initializer_list<TFormConfRelat *>{&m, &c, &a}) {
            if (ok) {
                d->setPergunta(QString());
                d->btnOkClick();
            } else {
                d->FormKeyDown(Qt::Key_Escape);
            }
        }
        // The boxes hold the same text in both passes, so the empty result in the first shows that
        // the getters depend on how the dialog was closed and not on what was typed.
        EXPECT_EQ(m.Numero(), ok ? QStringLiteral("13") : QString());
        EXPECT_EQ(c.CodigoCompra(), ok ? QStringLiteral("70") : QString());
        EXPECT_EQ(a.Arquivo(), ok ? QStringLiteral("/tmp/itens.csv") : QString());
    }
}

TEST_F(DialogosMovIntTest, PeriodoDeItensVendidosExigeDatasEmOrdem)
{
    TFormEstMovInterna_ItensVendidosPorFilial d;
    d.show();
    // Dates are typed day first: 10 March against 1 March puts the start after the end.
    d.Controle<QLineEdit>(QStringLiteral("edtDt1"))->setText(QStringLiteral("10/03/2026"));
    d.Controle<QLineEdit>(QStringLiteral("edtDt2"))->setText(QStringLiteral("01/03/2026"));
    d.Controle<QLineEdit>(QStringLiteral("edtFilial"))->setText(QStringLiteral("2"));
    ExecutaProtegido([&] { d.btnOkClick(); });
    EXPECT_FALSE(d.Ok());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data inicial não pode ser maior que final."));
    // Only the final date is corrected, on the same dialog, so this also checks that a refusal
    // leaves it usable with the other boxes intact.
    d.Controle<QLineEdit>(QStringLiteral("edtDt2"))->setText(QStringLiteral("31/03/2026"));
    ExecutaProtegido([&] { d.btnOkClick(); });
    EXPECT_TRUE(d.Ok());
    EXPECT_EQ(d.DataFinal(), QDate(2026, 3, 31));
    EXPECT_EQ(d.Filial(), 2);
}

TEST_F(DialogosMovIntTest, RevisaoApagarTudoListaTodasAsLinhas)
{
    TFormEstMovInternaChecaItem d;
    for (const char *c : {"1", "2"})
        d.Adiciona({QString::fromLatin1(c), QStringLiteral("X"), QStringLiteral("UN"), {}, {}, {}, {}, QStringLiteral("3"), {}, {}, QStringLiteral("0")});
    d.show();
    // Three rows for two items: the heading row is counted too.
    EXPECT_EQ(d.grid()->RowCount(), 3);
    d.btnApagarTudoClick();
    EXPECT_TRUE(d.grid()->Vazia());
    // An ASSERT, because the next line indexes the second element and must not run on a shorter
    // list.
    ASSERT_EQ(tItensApagados().size(), 2);
    EXPECT_EQ(tItensApagados()[1].codigo, QStringLiteral("2"));
    EXPECT_TRUE(flagItensApagados());
    // The list and its flag live outside the dialog, so they are reset here or a later test would
    // start with these two items.
    tItensApagados().clear();
    flagItensApagados() = false;
}

TEST_F(DialogosMovIntTest, CadastroDeMovimentosGravaChavesERecusaTransferenciaSemDeposito)
{
    TFormRegMovint f;
    f.show();
    f.mF5Click();
    f.Controle<QLineEdit>(QStringLiteral("edtNOME"))->setText(QStringLiteral("PERDA"));
    // Index 1 in each of the two boxes is what the stored type later shows as movto S and status
    // A.
    f.edtMOVTO->setCurrentIndex(1);
    f.edtSTATUS->setCurrentIndex(1);
    f.Controle<QCheckBox>(QStringLiteral("edtBLOQSEMEST"))->setChecked(true);
    f.edtTRANSF->setChecked(true);
    // The refused save throws but keeps what was typed; the second save below relies on that and
    // changes only a few fields.
    EXPECT_THROW(f.mF7Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não é possível atender a configuração de Transferência Recursiva.\n"
                                                 "Sistema não configurado para estoque em Depósito."));
    f.edtTRANSF->setChecked(false);
    // a cost change is for acquisitions only: it forces the cost price
    f.edtMODO->setCurrentIndex(1);
    f.edtALTERARCUSTO->setChecked(true);
    EXPECT_EQ(f.edtPRECO->currentText(), QStringLiteral("Custo"));
    EXPECT_FALSE(f.edtPRECO->isEnabled());
    f.mF7Click();
    // The save assigns the code, so the row is found by its name and then read through the same
    // function the posting code offers, which also checks the column mapping.
    const tMovIntTipo t = est_LeTipoMovInt(Int(QStringLiteral("SELECT codigo FROM movint WHERE nome = 'PERDA'")));
    EXPECT_EQ(t.nome, QStringLiteral("PERDA"));
    EXPECT_EQ(t.movto, QStringLiteral("S"));
    EXPECT_EQ(t.status, QStringLiteral("A"));
    // The forced "Custo" is stored as C.
    EXPECT_EQ(t.preco, QStringLiteral("C"));
    EXPECT_TRUE(t.bloqSemEst);
    EXPECT_TRUE(t.alterarCusto);
    EXPECT_FALSE(t.transf);
}

TEST_F(DialogosMovIntTest, RestricaoDeUsuariosGravaAsLinhasDaGrade)
{
    Exec(QStringLiteral("INSERT INTO usuario (codigo, nome) VALUES (2, 'ANA')"));
    Tipo(5, QStringLiteral("S"), QStringLiteral("F"), {QStringLiteral("userchk")});
    // User 1 starts with all three rights, so a right found missing later can only come from the
    // screen.
    Exec(QStringLiteral("INSERT INTO movintu (codigo, coduser, inserir, cancelar, estorno) VALUES (5, 1, '1', '1', '1')"));
    TFormRegMovint_UserRestrict f;
    // The tag carries the type's code and must be set before show(): the title and the loaded rows
    // depend on it.
    f.SetTag(5);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Mov. Interna :: Configuração da Restrição de Usuários - 5.TIPO 5"));
    // The heading plus the one row of user 1.
    ASSERT_EQ(f.grid()->RowCount(), 2);
    f.Controle<QLineEdit>(QStringLiteral("edtCodUser"))->setText(QStringLiteral("2"));
    // Setting the text from code moves no focus, so the exit handler is called by hand.
    f.edtCodUserExit();
    // Unticked before the line is included, which is how user 2 gets a row without the insert
    // right.
    f.Controle<QCheckBox>(QStringLiteral("ckInserir"))->setChecked(false);
    f.btnIncluirClick();
    // Column 3 of the first data row is the cancel right. The double click switches that cell
    // alone, as the INS check for user 1 confirms further down.
    f.gridDblClick(3, 1);   // the first user may no longer cancel
    f.btnF7Click();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM movintu WHERE codigo = 5")), 2);
    EXPECT_FALSE(est_MovintCheckUserRestrict(5, 2, QStringLiteral("INS")));
    EXPECT_FALSE(est_MovintCheckUserRestrict(5, 1, QStringLiteral("CAN")));
    EXPECT_TRUE(est_MovintCheckUserRestrict(5, 1, QStringLiteral("INS")));
    // without the type's switch the rows restrict nobody
    Exec(QStringLiteral("UPDATE movint SET userchk = '0' WHERE codigo = 5"));
    // The same question for user 2 was refused a few lines above with the same rows stored, so
    // only the switch explains the new answer.
    EXPECT_TRUE(est_MovintCheckUserRestrict(5, 2, QStringLiteral("INS")));
}

TEST_F(DialogosMovIntTest, MenuAbreALancamentoEOCadastroDeMovimentos)
{
    RegistraAcoesEstoque();
    QStringList abertos;
    Dialogos::SetRoteiro([&](QDialog &d) {
        // The title is noted before closing; the order of the list then proves which action opened
        // which form.
        abertos << d.windowTitle();
        d.close();
    });
    EXPECT_TRUE(RegistroAcoes::instancia().executa(QStringLiteral("nEstMovLancto")));
    EXPECT_TRUE(RegistroAcoes::instancia().executa(QStringLiteral("nCadMovInt")));
    // The script refers to the local list, so it is removed before that list goes out of scope.
    Dialogos::SetRoteiro(nullptr);
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("Movimentação Interna"), QStringLiteral("Cadastro de Movimentos")}));
    EXPECT_EQ(RegistroAcoes::instancia().busca(QStringLiteral("nEstMovLancto"))->pai, QStringLiteral("nEst"));
}

// With the sales-force module the register is the operation-nature one:
// stock-only rows leave, the price box takes the direction's place, the
// initial position stays fixed; the CST legend opens from the register.
TEST_F(DialogosMovIntTest, NaturezaDaOperacaoTiraAsOpcoesDeEstoqueELegendaAbre)
{
    // Activating the layout first makes it settle the places of hidden widgets; otherwise old
    // positions could be measured. The result is relative to pnlCampos, which makes the heights of
    // two separate forms comparable.
    auto topo = [](TFormRegMovint &f, QWidget *w) {
        if (QLayout *l = f.pnlCampos()->layout()) l->activate();
        return w->mapTo(f.pnlCampos(), QPoint()).y();
    };
    TFormRegMovint normal;
    normal.show();
    // Measured on a form opened before the settings change; that form stays open as the reference
    // for the later comparisons.
    const int lugarDoMovimento = topo(normal, normal.edtMOVTO);
    EXPECT_TRUE(normal.Controle(QStringLiteral("edtBLOQSEMEST"))->isVisible());

    // Both settings must be in place before the second form is created and shown.
    Config(QStringLiteral("MODATACADO"), QStringLiteral("TRUE"));
    Config(QStringLiteral("AtivaAFV"), QStringLiteral("TRUE"));
    TFormRegMovint f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Natureza da Operação"));
    EXPECT_FALSE(f.edtMOVTO->isVisible());
    EXPECT_FALSE(f.edtMODO->isVisible());
    EXPECT_EQ(topo(f, f.edtPRECO), lugarDoMovimento);
    for (const char *c : {"edtUSERCHK", "edtBLOQSEMEST", "edtTRANSF", "edtIMPORTPRECOCADASTRO"})
        EXPECT_FALSE(f.Controle(QString::fromLatin1(c))->isVisible()) << c;
    for (const char *c : {"edtLANCROTATIVO", "edtSUBSTITEM", "edtALTERARVALOR"}) {
        QWidget *w = f.Controle(QString::fromLatin1(c));
        EXPECT_TRUE(w->isVisible()) << c;
        // A smaller y is higher up: the options that remain close the gaps left by the hidden
        // ones.
        EXPECT_LT(topo(f, w), topo(normal, normal.Controle(QString::fromLatin1(c)))) << c << " moves up";
    }
    f.mF5Click();
    // Checked after F5, since a new record is where the position could otherwise be chosen.
    EXPECT_FALSE(f.edtSTATUS->isEnabled());

    QStringList abertos;
    Dialogos::SetRoteiro([&](QDialog &d) {
        abertos << d.windowTitle();
        d.close();
    });
    f.Controle<QPushButton>(QStringLiteral("btnLegendaCst"))->click();
    Dialogos::SetRoteiro(nullptr);
    EXPECT_EQ(abertos, QStringList{QStringLiteral("Código de Regimes Tributários")});
}
