// The books' screens driven as a person uses them: menu entries, searches,
// the printed books and the totalizer drill-down.
#include "EscritTeste.h"

#include "common/AcoesMenuTest.h"
#include "fiscal/AcoesFiscal.h"
#include "fiscal/livros/LivrosFiscais.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "common/RelatoriosCapturados.h"
#include "frame/datareports/FormRelat.h"

#include <QAction>
#include <QApplication>
#include <QSplitter>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

// Fixture for tests that open the bookkeeping screens against the test database. Rows are put
// straight into the entry tables by entrada, marco sets the screen's period to the month those
// rows fall in, and the printed books are read back as text from the captured reports instead of
// from paper.
class TelasLivrosTeste : public EscritTeste
{
protected:
    void TearDown() override
    {
        // The hooks outlive a single test, and TotalizadoresDetalhamAsCompras installs a lambda
        // that captures its own local variables by reference. Putting back an empty set keeps a
        // later test from calling into a stack frame that is gone.
        GanchosEscrituracao() = tGanchosEscrituracao();
        EscritTeste::TearDown();
    }
    QString impresso() const { return relatorios.ultimo(u'|'); }
    // Both edits are needed: 1 to 31 March 2024 is the period the report titles are compared with,
    // and the dates given to entrada lie inside it.
    static void marco(TEditDate *d1, TEditDate *d2)
    {
        d1->SetData(QDate(2024, 3, 1));
        d2->SetData(QDate(2024, 3, 31));
    }
    // An entry record of two lines.
    void entrada(int codigo, int numero, int resp, const char *dia)
    {
        // The one :d value fills both the issue and the entry date, so a record falls in the
        // period whichever of the two a search uses. The position is written as 'F' each time; a
        // test that wants another one updates the row afterwards.
        exec("INSERT INTO fc_rege (codigo, especie, serie, numero, dtemissao, dtentrada, resp, vcontabil, posicao, codfil, useratu) "
             "VALUES (:c, '55', '1', :n, :d, :d, :r, 150, 'F', 1, 1)",
             {{QStringLiteral("c"), codigo}, {QStringLiteral("n"), numero}, {QStringLiteral("r"), resp},
              {QStringLiteral("d"), QString::fromLatin1(dia)}});
        // The two lines add up to the record's 150: CFOP 1102 has a base of 100 with 18 of tax
        // (100 x 18%), and CFOP 1403 has 50 under outros with no base and no rate.
        exec("INSERT INTO fc_regei (codigo, codfisco, tpimposto, basecalc, aliq, tributado, isento, outros, ipi) VALUES "
             "(:c, 1102, 'I', 100, 18, 18, 0, 0, 0), (:c, 1403, 'I', 0, 0, 0, 0, 50, 0)",
             {{QStringLiteral("c"), codigo}});
    }
    RelatoriosCapturados relatorios;
    // A reference into relatorios, so it must stay declared after it: members are initialised in
    // declaration order.
    QList<RelDocumento> &docs = relatorios.documentos;
};

TEST_F(TelasLivrosTeste, CadaAcaoAbreSuaTela)
{
    RegistraAcoesFiscal();
    TelasAbertas telas;
    ConfereAcoesAbremTelas(telas, {
                                      {"nFisRegs", "nFis", "FormFisco_RegistroSaidaConsulta"},
                                      {"nFiscoEmissaoRegFiscaisNFCe", "nFis", "FormFiscoRelatRegistrosFiscaisNFCe"},
                                      {"nFisRege", "nFis", "FormFisco_RegistroEntradaConsulta"},
                                      {"nFisCredAnt", "nFis", "FormFisco_CredAnt"},
                                      {"nFisApuraICM", "nFis", "FormFisco_ApuracaoICMS"},
                                  });
    // The fixture's own TearDown names only the bookkeeping hooks, so this test empties the NF
    // ones itself once the screens have been checked.
    GanchosNf() = tGanchosNf();
}

TEST_F(TelasLivrosTeste, LivroP1AImprimeODocumentoUmaVez)
{
    // Records 1 and 2 share number and date but have different participants, 10 and 30, so they
    // are two documents for the search and one repeated number for the book. Record 3 becomes a
    // cancelled one, which the first search must leave out.
    entrada(1, 77, 10, "2024-03-05 00:00:00");
    entrada(2, 77, 30, "2024-03-05 00:00:00");
    entrada(3, 78, 10, "2024-03-06 00:00:00");
    exec("UPDATE fc_rege SET posicao = 'C' WHERE codigo = 3");
    TFormFisco_RegistroEntradaConsulta f;
    f.show();
    marco(f.edtDt1, f.edtDt2);
    f.btnPesquisarClick();
    EXPECT_EQ(f.tQry.RecordCount(), 2);
    // the key and the participant's columns stay out of the grid
    for (const char *campo : {"codigo", "resp", "nome"}) EXPECT_TRUE(f.dbGrid()->isColumnHidden(f.dbGrid()->Coluna(QString::fromLatin1(campo)))) << campo;
    EXPECT_EQ(f.lblParticipante->text(), QStringLiteral(" CLIENTE SP"));
    EXPECT_TRUE(f.lblStatus->text().startsWith(QStringLiteral(" 1.")));
    f.btnAnaliticoClick();
    const QString t = impresso();
    EXPECT_TRUE(t.contains(QStringLiteral("Livro Registro de Entradas (RE) - Modelo P1/A - Período: 01/03/2024 a 31/03/2024")));
    // four lines of one number: the document columns print on the first one
    EXPECT_EQ(t.count(QStringLiteral("000077")), 1) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("11.222.333/0001-81")), 1);
    // The CFOP is a column of the line, not of the document, so it prints for both records (one
    // 1102 line each) although the number prints once.
    EXPECT_EQ(t.count(QStringLiteral("1102")), 2);
    EXPECT_FALSE(t.contains(QStringLiteral("000078")));
    EXPECT_TRUE(t.contains(QStringLiteral("3. Operação sem Crédito do Imposto - Outros")));

    // the number filter follows into the book
    f.Comecar();
    // Index 1 filters by number, as the refusal shows. Choosing it makes the text field
    // compulsory, and the search stops before running while that field is empty.
    f.boxFiltro->setCurrentIndex(1);
    f.boxFiltroClick();
    EXPECT_EQ(Recusa([&] { f.btnPesquisarClick(); }), QStringLiteral("Favor informar o campo \"Número\"."));
    f.edtFiltro->setText(QStringLiteral("78"));
    // Record 78 is the cancelled one that the first search passed over, so the position has to be
    // switched as well as the number typed for it to be found.
    f.boxPosicao->setCurrentIndex(1);
    f.btnPesquisarClick();
    EXPECT_EQ(f.tQry.RecordCount(), 1);
}

TEST_F(TelasLivrosTeste, CancelarTiraORegistroDaListaSemFalha)
{
    entrada(1, 77, 10, "2024-03-05 00:00:00");
    TFormFisco_RegistroEntradaConsulta f;
    f.show();
    marco(f.edtDt1, f.edtDt2);
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 1);
    // Messages are cleared first so that the list compared at the end holds the confirmation
    // alone. The queued true is the answer "yes" to it; without a yes there is nothing to cancel.
    mensagens.limpa();
    mensagens.respostas = {true};
    f.btnCancelarClick();
    // Cancelling keeps the row and only changes its position to 'C'. The open list must then drop
    // it without a new click on the search button.
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM fc_rege WHERE codigo = 1")), QStringLiteral("C"));
    EXPECT_EQ(f.tQry.RecordCount(), 0);
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Confirma cancelamento do registro?")});
}

TEST_F(TelasLivrosTeste, TotalizadoresDetalhamAsCompras)
{
    entradaEscriturada();
    // a line outside the period keeps the code it has
    exec("INSERT INTO fc_regei (codigo, codfisco, tpimposto, basecalc, aliq, tributado, isento, outros, ipi, tipoop) VALUES "
         "(999, 1102, 'I', 0, 0, 5, 0, 0, 0, '3')");
    const QString codigos = QStringLiteral("SELECT COUNT(*) FROM fc_regei WHERE COALESCE(tipoop, '') = ''");
    // The number of lines with no operation code is taken before the screen exists, so that the
    // same count afterwards proves that opening it filled in none of them.
    const int semCodigo = conta(codigos);
    TFormFisco_RegistroEntradaTotalizadores t(QDate(2024, 3, 1), QDate(2024, 3, 31));
    t.show();
    // opening the screen writes nothing
    EXPECT_EQ(conta(codigos), semCodigo);
    EXPECT_EQ(texto(QStringLiteral("SELECT tipoop FROM fc_regei WHERE codigo = 999")), QStringLiteral("3"));
    // Cells takes the column first and the row second: these are the titles in column 0 of rows 2
    // and 1, and the amount in column 2 of row 1.
    ASSERT_EQ(t.gridTotais->Cells(0, 2), QStringLiteral("3.Subst.Tr."));
    EXPECT_EQ(t.gridTotais->Cells(0, 1), QStringLiteral("1.Tributado"));
    EXPECT_EQ(t.gridTotais->Cells(2, 1), QStringLiteral("100,00"));
    EXPECT_FALSE(t.btnF4->isVisibleTo(&t));
    // Row 1 is the taxed group. Opening its detail fills the documents grid and the caption from
    // that row and brings up the F4 button, which was hidden until a group was chosen.
    t.DetalhaLinha(1);
    EXPECT_EQ(t.gridDocumentos->Cells(1, 1), QStringLiteral("123"));
    // Column 5 carries the purchase code, 100, while column 1 shows the document number. The F4
    // step below ends up with the entry record that belongs to this purchase.
    EXPECT_EQ(t.gridDocumentos->Cells(5, 1), QStringLiteral("100"));
    EXPECT_EQ(t.lblDocumentos->text(), QStringLiteral("1.Tributado :: CFOP: 1102 :: Alíq. ICMS: 18,00%"));
    EXPECT_TRUE(t.btnF4->isVisibleTo(&t));
    // purchasing is not here to open the record or the receipt
    EXPECT_EQ(Recusa([&] { t.btnF4Click(); }), QStringLiteral("Função indisponível neste momento."));
    int aberto = 0;
    // With the hook installed the same click now goes through. The screen must pass mode "E",
    // read-only, and the key of the entry record, not the purchase code shown in the grid.
    GanchosEscrituracao().AbreRegistroManual = [&](const QString &modo, int chave, bool soLeitura) {
        EXPECT_EQ(modo, QStringLiteral("E"));
        EXPECT_TRUE(soLeitura);
        aberto = chave;
    };
    t.btnF4Click();
    EXPECT_EQ(aberto, RegistroEntradaDaCompra(100));
    // F6 is still refused, because only the hook behind F4 was installed: each button depends on
    // its own one.
    EXPECT_EQ(Recusa([&] { t.btnF6Click(); }), QStringLiteral("Função indisponível neste momento."));

    // moving the divider between the lists re-fits the supplier column
    auto *divisor = t.findChild<QSplitter *>(QStringLiteral("splDivisor"));
    ASSERT_TRUE(divisor);
    // Adds up the widths of the visible columns only, since a hidden column keeps its data but
    // takes no room in the viewport.
    const auto ocupado = [&] {
        int w = 0;
        for (int c = 0; c < t.gridDocumentos->columnCount(); ++c)
            if (!t.gridDocumentos->isColumnHidden(c)) w += t.gridDocumentos->columnWidth(c);
        return w;
    };
    divisor->setSizes({400, 60});
    t.resize(t.width() + 120, t.height());
    // Moving the divider and resizing lead to layout and resize events; they are run here so the
    // columns are measured after the re-fit. The comparison allows 2 pixels of difference.
    QApplication::processEvents();
    EXPECT_NEAR(ocupado(), t.gridDocumentos->viewport()->width(), 2);
}

TEST_F(TelasLivrosTeste, LivroDeSaidasERelatoriosDeNfce)
{
    nfce(70, 501);
    itemNfce(70, 1, 1, "T", Currency(1), Currency(20), Currency(20), Currency(18));
    EscriturarNFCe(70);
    // The update has no WHERE and so removes the participant from every exit record present. It
    // has to run before note 50 is booked, so that only the NFC-e loses its participant and the
    // note keeps its own.
    exec("UPDATE fc_regs SET resp = 0");
    nota(50, 10, Currency(100));
    EscriturarNFe(50);
    TFormFisco_RegistroSaidaConsulta f;
    f.show();
    EXPECT_EQ(f.boxEspecie->count(), 3);
    marco(f.edtDt1, f.edtDt2);
    f.btnPesquisarClick();
    EXPECT_EQ(f.tQry.RecordCount(), 2);
    f.ResumoClick();
    const QString t = impresso();
    EXPECT_TRUE(t.contains(QStringLiteral("Resumo Fiscal de NFC-e entre 01/03/2024 a 31/03/2024")));
    // The summary counts both records found by the search, the NFC-e and the note. The amounts
    // below belong to the NFC-e: 20,00 of sale and 20 x 18% = 3,60 of tax.
    EXPECT_TRUE(t.contains(QStringLiteral("2 Registro(s).")));
    EXPECT_TRUE(t.contains(QStringLiteral("20,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("3,60")));

    TFormFiscoRelatRegistrosFiscaisNFCe r;
    r.show();
    marco(r.edtDt1, r.edtDt2);
    // Index 1 selects the analytic layout. The button asks a question before printing, so the
    // answer is queued first.
    r.boxTipoRelatorio->setCurrentIndex(1);
    mensagens.respostas = {true};
    r.btnOkClick();
    EXPECT_TRUE(impresso().contains(QStringLiteral("Relatório Analítico Fiscal de NFC-e entre 01/03/2024 a 31/03/2024")));
    // This report takes NFC-e only, so the note counted in the summary above is missing here and
    // one record is left.
    EXPECT_TRUE(impresso().contains(QStringLiteral("1 Registro(s).")));
}

TEST_F(TelasLivrosTeste, CreditosEApuracao)
{
    TFormFisco_CredAnt c;
    c.show();
    // The month list counts from zero: index 1 is February, stored as mes = 2.
    c.edtMes->setCurrentIndex(1);
    c.edtAno->setText(QStringLiteral("2024"));
    // The ICMS credit belongs to the month as a whole and does not count as a PIS/Cofins value, so
    // including a line with nothing else filled in is refused.
    c.edtCredICM->SetValor(Currency(5));
    EXPECT_EQ(Recusa([&] { c.btnIncluirClick(); }), QStringLiteral("Favor informar o valor de PIS/Cofins."));
    c.edtPis->SetValor(Currency(1));
    c.edtCodCredPis->setText(QStringLiteral("101"));
    c.btnIncluirClick();
    // Including code 101 again replaces the line instead of adding another: the value goes from
    // 1,00 to 2,00 and the grid stays at two rows, the heading and one line.
    c.edtPis->SetValor(Currency(2));
    c.edtCodCredPis->setText(QStringLiteral("101"));
    c.btnIncluirClick();
    EXPECT_EQ(c.grid->Cells(0, 1), QStringLiteral("2,00"));
    EXPECT_EQ(c.grid->RowCount(), 2);
    c.btnOkClick();
    // Saving writes two levels: the PIS/Cofins line goes to fc_credant_i and the month's ICMS
    // credit to fc_credant.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_credant_i WHERE mes = 2 AND ano = 2024")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT credito FROM fc_credant WHERE mes = 2 AND ano = 2024")), 5);

    compra(100, 10, Currency(100));
    itemCompra(100, 1, Currency(100), 5102, "000");
    EscriturarEntrada(100);
    nota(51, 11, Currency(200));
    EscriturarNFe(51);
    TFormFisco_ApuracaoICMS a;
    a.show();
    marco(a.edtDt1, a.edtDt2);
    // One answer is queued for each click on the button, which is why it is set again before the
    // second report.
    mensagens.respostas = {true};
    a.btnOkClick();
    const QString t = impresso();
    EXPECT_TRUE(t.contains(QStringLiteral("Registro de Apuração do ICMS entre 01/03/2024 a 31/03/2024"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("E N T R A D A S")));
    EXPECT_TRUE(t.contains(QStringLiteral("1.00 Do Estado")));
    EXPECT_TRUE(t.contains(QStringLiteral("Saldo Devedor (Débito menos Crédito)")));
    // 36 of debits, 18 of credits, 5 carried from February
    EXPECT_TRUE(t.contains(QStringLiteral("13,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("Imposto a Recolher")));
    // Index 1 prints the same period grouped by state, under a title of its own.
    a.boxAgrup->setCurrentIndex(1);
    mensagens.respostas = {true};
    a.btnOkClick();
    EXPECT_TRUE(impresso().contains(QStringLiteral("Resumo da Apuração do ICMS por Estado entre")));
    EXPECT_TRUE(impresso().contains(QStringLiteral("SP")));
}

TEST_F(TelasLivrosTeste, InterrogacaoMostraATabelaDeTiposDeCredito)
{
    TFormFisco_CredAnt c;
    c.show();
    QStringList abertas;
    QStringList grupos, codigos;
    // The script receives each dialog as it opens. It notes the name of any dialog, so an
    // unexpected one fails the comparison below, reads the tree only from the credit type table,
    // and rejects the dialog so that the click can return.
    Dialogos::SetRoteiro([&](QDialog &d) {
        abertas << d.objectName();
        if (auto *t = qobject_cast<TFormFisco_CredAnt_CodCredPis *>(&d)) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("4.3.6 - Tabela Código de Tipo de Crédito - Atualizada em 03/01/2012 "));
            for (int g = 0; g < t->arvore->topLevelItemCount(); ++g) {
                const QTreeWidgetItem *grupo = t->arvore->topLevelItem(g);
                // A group's title ends with its three-digit code, so the last three characters are
                // enough to compare.
                grupos << grupo->text(0).right(3);
                for (int i = 0; i < grupo->childCount(); ++i) codigos << grupo->child(i)->text(0);
            }
        }
        d.reject();
    });
    ASSERT_TRUE(c.ClicaBotao(QStringLiteral("btnCodCredPis")));
    // The script captures this test's locals by reference and must be removed before they go out
    // of scope.
    Dialogos::SetRoteiro({});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("FormFisco_CredAnt_CodCredPis")});
    EXPECT_EQ(grupos, (QStringList{"100", "200", "300"}));
    // the real-estate credit exists for the domestic market only
    EXPECT_EQ(codigos.join(u' '), QStringLiteral("101 102 103 104 105 106 107 108 109 199 201 202 203 204 205 206 207 208 209 299 "
                                                 "301 302 303 304 305 306 307 308 399"));
}
