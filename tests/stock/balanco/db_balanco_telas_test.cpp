// The count screens driven as a person would: the sheet with its entries,
// collector and web loads and posting, the count consult and its reports,
// the single count and the zeroing.
#include "EstoqueTest.h"
#include "PesquisaPorCodigo.h"

#include "stock/balanco/AcoesBalanco.h"
#include "stock/balanco/UnitEstBalanco.h"
#include "stock/balanco/UnitEstBalancoLanctoConsulta.h"
#include "stock/balanco/UnitEstBalancoLanctoReg.h"
#include "stock/posting/AtuEstoque.h"
#include "stock/posting/Balanco.h"
#include "stock/posting/Coletor.h"
#include "stock/posting/ItemCorrente.h"
#include "stock/posting/Lotes.h"
#include "stock/posting/Zeragem.h"

#include "common/AcoesMenuTest.h"
#include "common/Povoado.h"
#include "common/ServidorFtp.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/lookup/ModelosFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <iostream>

namespace {

// The search dialog of these tests also finds a product by its barcode.
class PesquisaPorCodigoOuBarras : public PesquisaPorCodigo
{
public:
    // The code is compared as text, so a 13-digit barcode can be searched without being turned
    // into an integer. The left join keeps products that have no balance row yet.
    void Pesquisar() override
    {
        TQuery &q = Dados().tQry1;
        q.SetSQL(QStringLiteral("SELECT e.codigo, e.nome, e.un, e.tipo, e.venda, e.venda AS vendapadrao, e.custo, q.qtl, q.qtd "
                                "FROM estoque e LEFT JOIN estqt q ON q.codprod = e.codigo AND q.codfil = 1 "
                                "WHERE CAST(e.codigo AS VARCHAR(10)) = :t OR e.codigo IN (SELECT codigo FROM estcod WHERE ean = :t2) "
                                "ORDER BY e.codigo"));
        // The same typed text is bound twice, once for the code and once for the barcode.
        q.Param(QStringLiteral("t"), TextoPesquisa()).Param(QStringLiteral("t2"), TextoPesquisa());
        q.Open();
    }
};

class BalancoTelasTest : public Povoado<EstoqueTest>
{
protected:
    // Several hooks set here hold a pointer to this fixture, so whatever is installed has to be
    // taken out again in TearDown.
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        SetFabricaDialogoPesquisa([] { return std::make_unique<PesquisaPorCodigoOuBarras>(); });
        Produto(1, QStringLiteral("CANETA"));
        Produto(2, QStringLiteral("LAPIS"));
        Produto(123, QStringLiteral("SABAO"));
        // Product 1 starts with 12 in the store. Products 2 and 123 start with no balance, which
        // several tests count on.
        posta(1, Currency(12));
        SetAbreArquivoTexto([](const QString &) {});
        // Catches each printed document instead of letting it out. Only the first page is kept,
        // its texts joined by line breaks, and the box count starts again with each print.
        TFormRelat::DefineSaida([this](const RelDocumento &d, bool, const QString &) {
            impressos << d.textos(0).join(u'\n');
            caixas = 0;
            for (const RelItem &i : d.paginas.value(0).itens)
                if (i.tipo == RelItem::Retangulo && !i.preenchimento.isValid() && i.espessuraMm > 0) ++caixas;
        });
        // the user's deliberate confirmation, and the record of screens opened
        Dialogos::SetRoteiro([this](QDialog &d) {
            // Typing back the code that the dialog shows confirms the operation. With confirma
            // off, a wrong code is typed and the dialog is cancelled.
            if (auto *c = dynamic_cast<TFormConfirmaOperacaoUsuario *>(&d)) {
                d.findChild<QLineEdit *>(QStringLiteral("edtCodigo"))->setText(confirma ? c->Codigo() : QStringLiteral("x"));
                d.findChild<QPushButton *>(QString::fromLatin1(confirma ? "btnOk" : "btnCancelar"))->click();
                // Leaves before the recording below, so confirmations never appear in abertas.
                return;
            }
            abertas << d.objectName();
        });
    }
    void TearDown() override
    {
        // On a failure, prints the messages the screens gave, which often name the refusal behind
        // it.
        if (HasFailure()) std::cerr << qPrintable(mensagens.textos().join(QStringLiteral(" | "))) << std::endl;
        // The hooks outlive the test object, so they go before the base class takes the fixture
        // down.
        Dialogos::SetRoteiro(nullptr);
        Dialogos::SetSeletorArquivo(nullptr);
        PesquisaPorCodigo::Remove();
        TFormRelat::DefineSaida({});
        SetAbreArquivoTexto(nullptr);
        EstoqueTest::TearDown();
    }
    // Posts through the real stock routine, not by writing balances. The quantity is signed, so a
    // negative one can take a lot below zero.
    void posta(int codigo, Currency q, const QString &local = QStringLiteral("L"), int lote = 0, const QString &movto = QStringLiteral("MI"))
    {
        est_AtuEstoque(codigo, movto, QStringLiteral("1"), QDateTime::currentDateTime(), q, 0, 0, lote, Currency(0), Currency(0), local, 1,
                       QString());
    }
    // Leaving the code field looks the product up and has to come before the quantity and the
    // insertion, as it would for a person typing.
    void entra(TFormEstBalancoLanctoReg &f, const QString &codigo, Currency q)
    {
        f.edtCodigo->setText(codigo);
        f.edtCodigoExit();
        f.edtApuracao->SetValor(q);
        f.btnInserirClick();
    }
    // Returns the full path. The file is closed when the function returns, so its content is on
    // disk before anyone reads it. A folder given in the name must already exist, because QFile
    // does not create it.
    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        const QString c = pasta() + u'/' + nome;
        QFile f(c);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return c;
    }
    // Counts only the store column qtl, over all lots, sizes and colours of the product.
    Currency saldo(int codigo) { return Moeda(QStringLiteral("SELECT SUM(qtl) FROM estqt WHERE codprod = %1").arg(codigo)); }
    // The answer given to the confirmation dialog; tests turn it off to see a posting refused.
    bool confirma = true;
    QStringList abertas, impressos;
    int caixas = 0;   // empty framed boxes of the last print
};

} // namespace

TEST_F(BalancoTelasTest, FolhaSomaEntradasEPostaUmDocumento)
{
    {
        TFormEstBalancoLanctoReg f;
        f.show();
        entra(f, QStringLiteral("1"), Currency(3));
        // A second entry of the same product adds to its line: 3 + 2 = 5. RowCount includes the
        // heading, so 2 means a single line.
        entra(f, QStringLiteral("1"), Currency(2));
        ASSERT_EQ(f.grid()->RowCount(), 2);
        EXPECT_EQ(f.grid()->Cells(TFormEstBalancoLanctoReg::cApurado, 1), QStringLiteral("5,000"));
        // The difference is the count less the stock: 5 - 12 = -7.
        EXPECT_EQ(f.grid()->Cells(TFormEstBalancoLanctoReg::cDiferenca, 1), QStringLiteral("-7,000"));
        EXPECT_EQ(f.grid()->Cells(TFormEstBalancoLanctoReg::cEstoque, 1), QStringLiteral("12,000"));
        EXPECT_TRUE(f.edtCodigo->text().isEmpty());
        EXPECT_EQ(f.edtQuantAtu->text(), QStringLiteral("0,000 "));

        // F3 takes the line out; F7 without the confirmation posts nothing
        entra(f, QStringLiteral("2"), Currency(4));
        EXPECT_EQ(f.grid()->RowCount(), 3);
        confirma = false;
        // The wrong code aborts the posting, and both lines stay on the sheet for another try.
        EXPECT_THROW(f.btnF7Click(), EAbort);
        EXPECT_EQ(est_BalancoLinhas(), 2);
        confirma = true;
        f.btnF7Click();
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Processo de finalização concluído com êxito."));
    }
    // Posting empties the sheet and sets each balance to its count, whatever it was before.
    EXPECT_EQ(est_BalancoLinhas(), 0);
    EXPECT_EQ(saldo(1), Currency(5));
    EXPECT_EQ(saldo(2), Currency(4));
    // Both products go out under one document number, which the view below opens by its number 1.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'BL' AND processo = 'BL-000001'")), 2);

    // the posted count, read-only
    TFormEstBalancoLanctoReg v;
    // The tag has to be set before show, as it makes the form load that posted count in place of
    // the open sheet.
    v.SetTag(1);
    v.show();
    ASSERT_EQ(v.grid()->RowCount(), 3);
    // The stock shown is the 12 from before the posting, although the balance is now 5.
    EXPECT_EQ(v.grid()->Linha(1).mid(0, 5),
              QStringList({QStringLiteral("1"), QStringLiteral("CANETA"), QStringLiteral("12,000"), QStringLiteral("5,000"), QStringLiteral("-7,000")}));
    EXPECT_FALSE(v.edtCodigo->isEnabled());
    EXPECT_FALSE(v.btnColetor->isVisible());
}

TEST_F(BalancoTelasTest, FatorDeCompraELinhaApagada)
{
    Produto(5, QStringLiteral("CAIXA"), QStringLiteral("01"));
    // The quantity typed is multiplied by the purchase factor, so 2 becomes 2 x 12 = 24 on the
    // sheet.
    Exec(QStringLiteral("UPDATE estoque SET fatorc = 12 WHERE codigo = 5"));
    TFormEstBalancoLanctoReg f;
    f.show();
    entra(f, QStringLiteral("5"), Currency(2));
    EXPECT_EQ(Moeda(QStringLiteral("SELECT apurado FROM ibalanco WHERE codigo = 5")), Currency(24));
    // Queues a yes for the question asked when a line is deleted.
    mensagens.respostas = {true};
    // Row 0 is the heading, so row 1 is the first line.
    f.grid()->SetRow(1);
    f.btnF3Click();
    EXPECT_EQ(est_BalancoLinhas(), 0);
}

// Loads a count first from a local file and then from an FTP server. The second half needs a
// Python module and is skipped without it, after the file checks have run.
TEST_F(BalancoTelasTest, ColetorDeArquivoEDaWeb)
{
    Exec(QStringLiteral("INSERT INTO aliquota (codigo, nome, valor) VALUES (1, 'T18', 18)"));
    Exec(QStringLiteral("UPDATE estoque SET un = 'KG' WHERE codigo = 2"));
    Exec(QStringLiteral("UPDATE estoque SET aliquota = 1"));
    Exec(QStringLiteral("INSERT INTO estcod (codigo, ean) VALUES (2, '7891234567895')"));
    // Writes the file only when the screen asks for one and hands back its path, in place of the
    // file dialog.
    Dialogos::SetSeletorArquivo([this](const QString &, const QString &, const QString &) {
        return arquivo(QStringLiteral("coletor.txt"), "7891234567895,2,5\r\n7891234567895000012\r\n123,0\r\n");
    });
    {
        TFormEstBalancoLanctoReg f;
        f.show();
        f.btnAnexaColetorClick();
    }
    // Two line forms add up here. After the barcode, ",2,5" is read as 2,5, and in the line
    // without commas the digits after the 13 of the barcode, 000012, are 12; together 14,5.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT apurado FROM ibalanco WHERE codigo = 2")), Currency::fromRaw(145000));
    // The line "123,0" counts as 1, so a quantity of 0 in the file stands for a single piece.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT apurado FROM ibalanco WHERE codigo = 123")), Currency(1));
    // The web part needs an empty sheet, since its loads are checked by the number of lines and by
    // exact quantities.
    est_BalancoApagaTudo();

    if (!TemPyftpdlib()) GTEST_SKIP() << "python3-pyftpdlib não instalado (scripts/deps)";
    ServidorFtp servidor;
    const QString raiz = pasta() + QStringLiteral("/servidor");
    // The folder is named by the digits alone of the number set in SincCgcOrigem below.
    const QString bce = raiz + QStringLiteral("/k7/clientes/12345678000199/bce");
    QDir().mkpath(bce);
    ASSERT_TRUE(servidor.iniciaConfigurado(raiz, QStringLiteral("orvan"), QStringLiteral("segredo")));
    Config(QStringLiteral("AtivaBCE"), QStringLiteral("TRUE"));
    Config(QStringLiteral("SincCgcOrigem"), QStringLiteral("12.345.678/0001-99"));
    // Downloaded files land under this folder, which is checked at the end.
    Pastas().online = pasta() + QStringLiteral("/online");
    // Replaces the fixture's script for the rest of the test: the choice dialog is answered with
    // option 1, the load from the server.
    Dialogos::SetRoteiro([](QDialog &d) {
        if (auto *e = dynamic_cast<TFormEscolheOpcao *>(&d)) {
            e->Marca(1);
            e->btnOkClick();
        }
    });
    // no count file: nothing added, whatever the collector list held
    itensColetor() << tEst_ItensColetor{123, QStringLiteral("123"), QStringLiteral("SABAO"), QStringLiteral("UN"), Currency(9)};
    {
        TFormEstBalancoLanctoReg f;
        f.show();
        f.btnAnexaColetorClick();
    }
    // The 9 pieces left in the collector list would show up as a line here if the list were not
    // cleared.
    EXPECT_EQ(est_BalancoLinhas(), 0);
    // a count file read; a name with ".." never leaves the server's folder
    arquivo(QStringLiteral("servidor/k7/clientes/12345678000199/bce/balanco1.txt"), ";123;7;\r\n");
    arquivo(QStringLiteral("servidor/k7/clientes/12345678000199/bce/x..balanco.txt"), ";1;5;\r\n");
    {
        TFormEstBalancoLanctoReg f;
        f.show();
        f.btnAnexaColetorClick();
    }
    // Exactly 7, so nothing from the earlier list or load was added to it.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT apurado FROM ibalanco WHERE codigo = 123")), Currency(7));
    // Product 1 appears only in the file with ".." in its name, so a line for it would mean that
    // file had been read.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM ibalanco WHERE codigo = 1")), 0);
    EXPECT_TRUE(QFile::exists(Pastas().online + QStringLiteral("/bce/balanco1.txt")));
    EXPECT_FALSE(QFile::exists(Pastas().online + QStringLiteral("/bce/x..balanco.txt")));
    servidor.para();
}

TEST_F(BalancoTelasTest, EntradaNumLocalPedeGradeCor)
{
    // a count at a deposit location still names the size and colour it counts
    Config(QStringLiteral("Est_GradeCor"), QStringLiteral("TRUE"));
    Config(QStringLiteral("EST_ESTOQUEDEPOSITO"), QStringLiteral("TRUE"));
    Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO estloc (codigo, nome, codfil) VALUES (3, 'FUNDOS', 1)"));
    // Counts how often size and colour are asked for; one entry should ask once.
    int pedidos = 0;
    // Stands in for the dialog: it leaves size 2 and colour 1 in the shared product record, where
    // the entry picks them up, and returns true as if confirmed.
    SetDialogoGradeCorRefcia([&](int, Currency) {
        ++pedidos;
        CheckCadEstoque().grade = 2;
        CheckCadEstoque().cor = 1;
        return true;
    });
    // Takes the handler out on every way out of the test, including an exception. The handler
    // refers to the local counter and must not outlive it.
    struct Remove { ~Remove() { SetDialogoGradeCorRefcia({}); } } remove;
    TFormEstBalancoLanctoReg f;
    f.show();
    // Index 1 is the location added above, which the sheet stores as '03'.
    f.boxEst->setCurrentIndex(1);
    entra(f, QStringLiteral("2"), Currency(4));
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM ibalanco WHERE codigo = 2 AND estoque = '03' AND grade = 2 AND cor = 1")), 1);
}

TEST_F(BalancoTelasTest, SelecaoDeItensPorGradeCor)
{
    Config(QStringLiteral("Est_GradeCor"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO grade (codigo, nome) VALUES (1, 'P'), (2, 'M')"));
    Exec(QStringLiteral("INSERT INTO cor (codigo, nome) VALUES (1, 'AZUL')"));
    // Drops the 12 posted by Povoa, so that the two rows below are the only balances.
    Exec(QStringLiteral("DELETE FROM estqt"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, grade, cor, lote) VALUES (1, 1, 3, 0, 1, 1, NULL), (1, 1, 4, 0, 2, 1, NULL)"));
    // Returns how many lines were added, one for each size and colour that has a balance row.
    // Product 2 has none and is left out.
    EXPECT_EQ(est_BalancoPreencheFiltro(FiltroBalanco::Geral, 0, QStringLiteral("L")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM ibalanco WHERE codigo = 2")), 0);
    // Selected lines start with a count of 0, so a stock of 4 gives a difference of -4.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT diferenca FROM ibalanco WHERE codigo = 1 AND grade = 2")), Currency(-4));
    // a product already on the sheet is left as it is
    EXPECT_EQ(est_BalancoPreencheFiltro(FiltroBalanco::Geral, 0, QStringLiteral("L")), 0);
}

TEST_F(BalancoTelasTest, SelecaoSemGradeUmaLinhaPorProdutoELote)
{
    Config(QStringLiteral("EST_LOTE"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO estlote (codigo, nome, dtultalt, useralt) VALUES (7, 'L7', '2026-01-01', 1)"));
    // Gives product 2 two balances, 5 in lot 7 and -2 outside any lot, which should become
    // separate lines.
    posta(2, Currency(5), QStringLiteral("L"), 7);
    posta(2, Currency(-2));
    // A product belongs to a group only through its subgroup, so both records are needed for the
    // filter by group to find it.
    Exec(QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES (1, 'G')"));
    Exec(QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (1, 'S', 1)"));
    Exec(QStringLiteral("UPDATE estoque SET subgrupo = 1 WHERE codigo = 2"));
    EXPECT_EQ(est_BalancoPreencheFiltro(FiltroBalanco::Grupo, 1, QStringLiteral("L")), 2);
    EXPECT_EQ(Moeda(QStringLiteral("SELECT diferenca FROM ibalanco WHERE codigo = 2 AND lote = 7")), Currency(-5));
    // A negative balance is selected too: a count of 0 against -2 gives a difference of 2.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT diferenca FROM ibalanco WHERE codigo = 2 AND lote = 0")), Currency(2));
}

TEST_F(BalancoTelasTest, ConsultaERelatorios)
{
    TFormEstBalancoLanctoConsulta c;
    c.show();
    // A period with no counts in it, so the consult comes up empty.
    c.edtDt1->SetData(QDate(2020, 1, 1));
    c.edtDt2->SetData(QDate(2020, 1, 2));
    c.btnPesquisarClick();
    // an empty period: "Visualizar" opens the open sheet, as "Incluir"
    c.btnF6Click();
    EXPECT_EQ(abertas, QStringList{QStringLiteral("FormEstBalancoLanctoReg")});

    Exec(QStringLiteral("INSERT INTO usuario (codigo, nome) VALUES (2, 'ANA')"));
    // The two amounts are the count and the stock found. Product 1 matches at 12, while product 2
    // has 3 counted against 0.
    est_BalancoInsere(LinhaBalanco{1, QStringLiteral("L")}, Currency(12), Currency(12));
    // Switches the session so that the second line belongs to another user, then switches back
    // before posting. The report has to name the user who counted, not the one who posted.
    SessaoAtual().codUsuario = 2;
    est_BalancoInsere(LinhaBalanco{2, QStringLiteral("L")}, Currency(3), Currency(0));
    SessaoAtual().codUsuario = 1;
    est_BalancoPosta();
    c.Comecar();
    c.edtDt1->SetData(QDate::currentDate());
    c.edtDt2->SetData(QDate::currentDate());
    c.btnPesquisarClick();
    // An assertion that stops the test, because the reports below work on this document.
    ASSERT_EQ(c.Documento(), QStringLiteral("BL-000001"));
    c.RelatorioGeral();
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("Listagem Geral do Balanço - BL-000001")));
    EXPECT_TRUE(impressos[0].contains(QStringLiteral("2.ANA")));

    // the difference report leaves out the line posted with 0
    FiltroRelatBalanco f;
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(est_SqlBalancoDiferenca(QStringLiteral("BL-000001"), f, p), p, &q);
    // Product 1 was counted equal to its stock, so only product 2, with its difference of 3,
    // remains.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 2);
    SQL_Consulta(est_SqlBalancoNaoLancados(QStringLiteral("BL-000001"), f, p), p, &q);
    EXPECT_EQ(q.RecordCount(), 1);   // SABAO, never counted
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 123);
}

TEST_F(BalancoTelasTest, NaoLancadosPorGradeCor)
{
    Config(QStringLiteral("Est_GradeCor"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO grade (codigo, nome) VALUES (1, 'P'), (2, 'M')"));
    Exec(QStringLiteral("INSERT INTO cor (codigo, nome) VALUES (1, 'AZUL')"));
    Exec(QStringLiteral("DELETE FROM estqt"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd, grade, cor, lote) VALUES (1, 1, 3, 0, 1, 1, NULL), (1, 1, 4, 0, 2, 1, NULL)"));
    // Counts size 1 in colour 1 and leaves size 2 uncounted, although both belong to the same
    // product.
    est_BalancoInsere(LinhaBalanco{1, QStringLiteral("L"), 0, 1, 1}, Currency(3), Currency(3));
    est_BalancoPosta();
    FiltroRelatBalanco f;
    // Leaves out items with no balance, so products 2 and 123 do not join the list.
    f.semZerados = true;
    ParametrosSql p;
    TQuery q;
    SQL_Consulta(est_SqlBalancoNaoLancados(QStringLiteral("BL-000001"), f, p), p, &q);
    // What is not counted is judged by size and colour: P has been counted, but M still holds 4
    // and must appear.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("CANETA [M/AZUL]"));
}

// The list's filter code: the chosen option's register names it, and the
// name is emptied when the code is.
TEST_F(BalancoTelasTest, ListagemParaBalancoProcuraOCodigoDoFiltro)
{
    Config(QStringLiteral("Est_InfoFornecItem"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES (7, 'FERRAGENS')"));
    // Suppliers share the table with customers and are told apart by tpcad.
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad) VALUES (5, 'DISTRIBUIDORA', 'F')"));
    TFormEstRelatParaBalanco f;
    f.show();
    // Index 1 filters by group, so code 7 is looked up in the group register.
    f.boxOp->setCurrentIndex(1);
    ASSERT_TRUE(f.edtCodigo->isVisibleTo(&f));
    f.edtCodigo->setText(QStringLiteral("7"));
    f.edtCodigoExit();
    EXPECT_TRUE(f.edtNome->text().contains(QStringLiteral("FERRAGENS"))) << qPrintable(f.edtNome->text());
    f.edtCodigo->clear();
    f.edtCodigoExit();
    EXPECT_TRUE(f.edtNome->text().isEmpty());
    // a supplier under the suppliers' restriction
    f.boxOp->setCurrentIndex(f.boxOp->findText(QStringLiteral("Fornecedor")));
    // Same field, other register: after the option changes, the code is looked up among suppliers.
    f.edtCodigo->setText(QStringLiteral("5"));
    f.edtCodigoExit();
    EXPECT_TRUE(f.edtNome->text().contains(QStringLiteral("DISTRIBUIDORA"))) << qPrintable(f.edtNome->text());
}

TEST_F(BalancoTelasTest, ListagemParaBalancoComProdutoSemSaldo)
{
    Exec(QStringLiteral("INSERT INTO grupo (codigo, nome) VALUES (1, 'G')"));
    Exec(QStringLiteral("INSERT INTO subgrupo (codigo, nome, grupo) VALUES (1, 'S', 1)"));
    // Puts all three products in one subgroup, which in turn belongs to the group.
    Exec(QStringLiteral("UPDATE estoque SET subgrupo = 1"));
    TFormEstRelatParaBalanco f;
    f.show();
    f.boxQuant->setChecked(true);
    f.boxOrdem->setCurrentIndex(1);
    f.setPergunta(QString());
    f.btnOkClick();
    ASSERT_EQ(impressos.size(), 1);
    const QString t = impressos[0];
    EXPECT_TRUE(t.contains(QStringLiteral("Listagem para Balanço  - Situação Itens: Geral - Opção: Geral")));
    // Only product 1 has a balance, so a total of 3 shows that products without one are listed
    // too.
    EXPECT_TRUE(t.contains(QStringLiteral("Total de 3 Registro(s).")));
    EXPECT_LT(t.indexOf(QStringLiteral("CANETA")), t.indexOf(QStringLiteral("SABAO")));
    // each line's count box
    EXPECT_EQ(caixas, 3);
}

// Posts a count for one product directly, without going through the sheet.
TEST_F(BalancoTelasTest, LancamentoAvulso)
{
    TFormEstBalanco f;
    f.show();
    f.setPergunta(QString());
    f.edtCodigo->setText(QStringLiteral("1"));
    f.edtCodigoExit();
    EXPECT_EQ(f.edtQuantAtu->text(), QStringLiteral("12,000 "));
    f.edtQuant->SetValor(Currency(10));
    f.edtQuantExit();
    // Leaving the quantity works out the difference: 10 - 12 = -2.
    EXPECT_EQ(f.edtDif->text(), QStringLiteral("-2,000 "));
    f.btnOkClick();
    EXPECT_EQ(saldo(1), Currency(10));
    EXPECT_TRUE(f.edtCodigo->text().isEmpty());
    // counting what is there still writes a movement of 0
    f.edtCodigo->setText(QStringLiteral("1"));
    f.edtCodigoExit();
    f.edtQuant->SetValor(Currency(10));
    f.btnOkClick();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'BL' AND codigo = 1")), 2);
    // The newest row comes first, so this reads the second count, where 10 against 10 gives 0.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM razaloja WHERE movto = 'BL' ORDER BY chavepri DESC")), Currency(0));
    // a code that names no product is never posted
    f.edtCodigo->setText(QStringLiteral("999"));
    // The code field is not left first here, so the OK button has to do its own lookup and refuse.
    EXPECT_THROW(f.btnOkClick(), EAbort);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'BL'")), 2);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não há mercadoria registrada com o código '999'."));
}

TEST_F(BalancoTelasTest, AvulsoNoInternoContaALoja)
{
    Config(QStringLiteral("EST_ESTOQUEDEPOSITO"), QStringLiteral("TRUE"));
    Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
    // The internal location stands for the store itself, even with deposit locations switched on.
    EXPECT_EQ(est_LocalBalancoAvulso(QStringLiteral("00.INTERNO")), QStringLiteral("L"));
    ItemBalancoAvulso item;
    ASSERT_TRUE(est_ItemBalancoAvulso(QStringLiteral("1"), QStringLiteral("00.INTERNO"), item));
    EXPECT_EQ(item.saldo, Currency(12));
    // Returns the difference posted, the count less the balance read before it: 15 - 12 = 3.
    EXPECT_EQ(est_PostaBalancoAvulso(1, QStringLiteral("00.INTERNO"), Currency(15), item.saldo), Currency(3));
    EXPECT_EQ(saldo(1), Currency(15));
}

// Lots are zeroed one by one. The three balances -3, -1 and 4 add up to 0, so a run that looked
// only at the product's total would find nothing to do.
TEST_F(BalancoTelasTest, ZeragemPorLoteEPorLocal)
{
    Config(QStringLiteral("EST_LOTE"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO estlote (codigo, nome, dtultalt, useralt) VALUES (7, 'L7', '2026-01-01', 1), (8, 'L8', '2026-01-01', 1)"));
    posta(2, Currency(-3), QStringLiteral("L"), 7);
    posta(2, Currency(-1), QStringLiteral("L"), 8);
    posta(2, Currency(4), QStringLiteral("L"), 0);
    const int n = est_ZeraEstoque(false, OpcaoZeragem::Negativo, 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'ZE' AND processo = '%1'").arg(n)), 2);
    // Zeroing posts the opposite of the balance, so lot 7 at -3 receives 3.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT quant FROM razaloja WHERE movto = 'ZE' AND lote = 7")), Currency(3));
    // The 4 outside any lot are positive and this option leaves them alone.
    EXPECT_EQ(saldo(2), Currency(4));
    // nothing left to zero: refused, the counter drawn back
    EXPECT_EQ(Recusa([] { est_ZeraEstoque(false, OpcaoZeragem::Negativo, 0); }), QStringLiteral("Registro não encontrado."));
    // The general option takes positive balances too. Getting n + 1 shows that the refused run
    // used up no number.
    EXPECT_EQ(est_ZeraEstoque(false, OpcaoZeragem::Geral, 0), n + 1);
}

// Zeroing a deposit location is written with the movement type of a count, but under a "ZE-"
// document.
TEST_F(BalancoTelasTest, ZeragemDeLocaisComoBalanco)
{
    Config(QStringLiteral("EST_ESTOQUEDEPOSITO"), QStringLiteral("TRUE"));
    Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO estloc (codigo, nome, codfil) VALUES (3, 'FUNDOS', 1)"));
    posta(2, Currency(6), QStringLiteral("03"));
    TFormEstBalancoZera f;
    f.show();
    f.setPergunta(QString());
    f.boxEst->setCurrentIndex(1);
    f.btnOkClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Processo concluído com êxito."));
    // Location balances are kept in estlocqt, apart from the store balance that saldo reads.
    EXPECT_EQ(Moeda(QStringLiteral("SELECT SUM(quantd) FROM estlocqt WHERE codprod = 2")), Currency(0));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'BL' AND processo = 'ZE-000001'")), 1);
    // the count consult lists "BL-" documents only
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'BL' AND processo LIKE 'BL-%'")), 0);
}

TEST_F(BalancoTelasTest, UmaLinhaPorChaveNoBanco)
{
    Exec(QStringLiteral("INSERT INTO ibalanco (codigo, apurado, diferenca, estoque, codfil, coduser, grade, cor, lote) "
                        "VALUES (1, 1, 1, 'L', 1, 1, 0, 0, 0)"));
    // Size and colour are NULL here and 0 in the first row, yet the database must treat them as
    // the same key. Otherwise one item could stand on the sheet twice with different counts.
    EXPECT_ANY_THROW(SQL_Executa(QStringLiteral("INSERT INTO ibalanco (codigo, apurado, diferenca, estoque, codfil, coduser, grade, cor, lote) "
                                                "VALUES (1, 2, 2, 'L', 1, 1, NULL, NULL, 0)")));
}

TEST_F(BalancoTelasTest, CadaAcaoAbreSuaTela)
{
    // The actions have to be registered before the check can trigger them by name.
    RegistraAcoesBalanco();
    TelasAbertas telas;
    // Each row names the action first and the screen it must open last; nEstBal is the same for
    // all four.
    ConfereAcoesAbremTelas(telas, {
                                      {"nEstBalPlan", "nEstBal", "FormEstBalancoLanctoConsulta"},
                                      {"nEstBalLisBal", "nEstBal", "FormEstRelatParaBalanco"},
                                      {"nEstBalAvulso", "nEstBal", "FormEstBalanco"},
                                      {"nEstBalZera", "nEstBal", "FormEstBalancoZera"},
                                  });
}
