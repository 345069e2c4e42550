// The label designer (layout register, component editor, ".etq" exchange)
// and the ad-hoc label screen over a real database.
#include "common/BancoCompletoTest.h"
#include "common/LinhasConsulta.h"
#include "common/Povoado.h"

#include "frame/config/Embaralha.h"
#include "frame/config/Pastas.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/controls/Grade.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/session/Sessao.h"
#include "registers/labels/Etiq.h"
#include "registers/dados/EtiqArquivo.h"
#include "registers/labels/UnitEtiq_Avulso.h"
#include "registers/labels/UnitEtiq_Cad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Drives the label forms the way a user would and then checks the database, the exported file or
// the captured documents. Emitted labels go to a callback that stores them in docs, while typed
// text, file choices and confirmations are answered by handlers that a test sets just before the
// click that needs them. Layouts come either from the register form or from direct inserts, and
// the forms find them by the number given to SetTag before show. The record lists are globals
// shared with the label engine, so they are emptied before each test and the handlers are removed
// after it.
struct DesignerTest : Povoado<BancoCompletoTest>
{
    void Povoa() override
    {
        // The callback holds a pointer to this fixture, so TearDown has to replace it before the
        // fixture is destroyed.
        SetDestinoEtiquetas([this](const RelDocumento &d, const SaidaEtiqueta &) { docs << d; });
        Etiq_ListaRegistros.clear();
        Etiq_RegistrosPre.clear();
    }
    void TearDown() override
    {
        SetDestinoEtiquetas({});
        Dialogos::SetEntradaTexto({});
        Dialogos::SetSeletorArquivo({});
        BancoCompletoTest::TearDown();
    }
    int conta(const QString &sql) { return InteiroDaConsulta(sql); }
    // Returns the first column of the first row. A query without rows gives "<nada>", so an
    // expected empty string also proves that the row exists.
    QString valor(const QString &sql)
    {
        TQuery q;
        SQL_Consulta(sql, &q);
        return q.IsEmpty() ? QString("<nada>") : q.Fields(0).AsString().trimmed();
    }
    // A saved layout through the register screen, opened for one new record.
    int salvaLayout(const QString &nome, const QString &tabela)
    {
        TFormEtiq_Cad f;
        f.SetTag(-1);
        f.show();
        f.edtNOME->setText(nome);
        // The source is picked by its visible caption. In Qt a caption that is not in the list
        // gives index -1 and leaves the box without a selection, so captions here must match the
        // form's exactly, accents included.
        f.edtTABELA->setCurrentIndex(f.edtTABELA->findText(tabela));
        // Queues the answer "yes" for the question asked while saving; it has to be set before the
        // click.
        mensagens.respostas = {true};
        f.mF7Click();
        // Takes the highest code as the one just saved, which holds as long as the new layout gets
        // a higher number than the existing ones.
        return conta("SELECT MAX(codigo) FROM etiq_cad");
    }
    QList<RelDocumento> docs;
};

} // namespace

TEST_F(DesignerTest, ExpedicaoGravaUmEVoltaAoReabrir)
{
    const int cod = salvaLayout("EXPEDICAO", "Expedição (Entrega)");
    EXPECT_EQ(valor(QString("SELECT tabela FROM etiq_cad WHERE codigo = %1").arg(cod)), "1");
    const int consig = salvaLayout("CONSIG", "Emis.Consignação");
    EXPECT_EQ(valor(QString("SELECT tabela FROM etiq_cad WHERE codigo = %1").arg(consig)), "E");

    TFormEtiq_Cad f;
    f.SetTag(cod);
    f.show();
    EXPECT_EQ(f.edtTABELA->currentText(), "Expedição (Entrega)");
    EXPECT_FALSE(f.edtCABECALHO->isHidden()) << "document sources show the band controls";
    // Changing the source on an open form must update the controls at once: customers are not a
    // document source, so the band fields disappear without a save or reload.
    f.edtTABELA->setCurrentIndex(f.edtTABELA->findText("Clientes"));
    EXPECT_TRUE(f.edtCABECALHO->isHidden());
    EXPECT_TRUE(f.edtRELATCABEC->isHidden());

    // The standard statement only for the sources that have one.
    f.edtTABELA->setCurrentIndex(f.edtTABELA->findText("Solic.Compra (Pedido)"));
    // The box is ticked first so that the refusal has something to undo: after the abort it must
    // be clear again.
    f.edtFLAGSQLPERSO->setChecked(true);
    EXPECT_THROW(f.btnSqlPadraoClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Recurso indisponível ao tipo.");
    EXPECT_FALSE(f.edtFLAGSQLPERSO->isChecked());
    f.edtTABELA->setCurrentIndex(f.edtTABELA->findText("Produtos"));
    f.btnSqlPadraoClick();
    EXPECT_TRUE(f.edtSQLPERSO->toPlainText().contains("FROM #netiq x")) << f.edtSQLPERSO->toPlainText().toStdString();
}

TEST_F(DesignerTest, ComponentesAlturaVaziaEPosicaoPorFonte)
{
    const int cliente = salvaLayout("CLIENTES", "Clientes");
    const int venda = salvaLayout("VENDA", "Venda (Atacado)");
    struct Caso { int layout; QString posicaoEsperada; };
    // The same steps run on a plain source and on a document source. Index 2 is picked in both,
    // but it is stored as "3" for the sale layout alone; the customer layout hides the box and
    // must store an empty position.
    for (const Caso &c : {Caso{cliente, ""}, Caso{venda, "3"}}) {
        TFormEtiq_Componentes f;
        f.SetTag(c.layout);
        f.show();
        EXPECT_EQ(f.windowTitle(), QString("Etiqueta nº %1").arg(c.layout));
        EXPECT_EQ(f.findChild<QPushButton *>("btnF2")->text(), "F2.Descrição Campos");
        EXPECT_EQ(f.boxPosicao->isHidden(), c.posicaoEsperada.isEmpty());
        f.btnInserirClick();
        f.edtWidth->setText("120");
        f.edtTamanho->setText("9");
        f.edtComando->setText("NOME");
        f.boxPosicao->setCurrentIndex(2);
        mensagens.respostas = {true};
        f.btnSalvarClick();
        // The height was never filled in, and it is saved as 0 rather than refused. Width, in
        // contrast, is required, as the second insert below shows.
        EXPECT_EQ(valor(QString("SELECT cheight FROM etiq_comp WHERE codigo = %1").arg(c.layout)), "0");
        EXPECT_EQ(valor(QString("SELECT posicao FROM etiq_comp WHERE codigo = %1").arg(c.layout)), c.posicaoEsperada);
        EXPECT_EQ(valor(QString("SELECT cor FROM etiq_comp WHERE codigo = %1").arg(c.layout)), "clBlack");
        EXPECT_EQ(f.grid->Cells(10, 1), "NOME");
        // Required fields, then an edit and a delete.
        f.btnInserirClick();
        // Clears the earlier messages so that the next check can only see the one raised by this
        // save.
        mensagens.limpa();
        EXPECT_THROW(f.btnSalvarClick(), EAbort);
        EXPECT_EQ(mensagens.ultimo(), "Favor informar o campo \"Width\".");
        // Editing starts right after the refused insert, without a cancel in between, so the form
        // must leave insert mode and load the selected row.
        f.grid->SetRow(1);
        f.btnEditarClick();
        f.edtComando->setText("FANTASIA");
        mensagens.respostas = {true};
        f.btnSalvarClick();
        EXPECT_EQ(valor(QString("SELECT comando FROM etiq_comp WHERE codigo = %1").arg(c.layout)), "FANTASIA");
        mensagens.respostas = {true};
        f.btnApagarClick();
        EXPECT_EQ(conta(QString("SELECT COUNT(*) FROM etiq_comp WHERE codigo = %1").arg(c.layout)), 0);
        // With the last component gone there is nothing to confirm, so the second delete aborts
        // with a message instead of asking.
        EXPECT_THROW(f.btnApagarClick(), EAbort);
        EXPECT_EQ(mensagens.ultimo(), "Não há componente cadastrado.");
    }
}

TEST_F(DesignerTest, ExportaEImportaDuasVezesComCodigosNovos)
{
    // The custom statement here and the first component's command below both contain " = ", the
    // same text that separates name from value in the exported file. They must come back whole
    // after the import.
    SQL_Executa("INSERT INTO etiq_cad (codigo, nome, tabela, trat, plength, pwidth, pcolumns, qsizeheight, sqlperso) "
                "VALUES (50, 'GONDOLA', 'P', 'R', 27.94, 21.59, 3, 2.5, 'SELECT nome FROM #netiq WHERE nome = ''A = B''')");
    SQL_Executa("INSERT INTO etiq_comp (codigo, etiq, comp, ctop, cleft, cwidth, cheight, comando, cor) VALUES "
                "(50, 900, '1', 4, 8, 120, 1, 'NOME + '' = '' + COPY(NOME, 1, 3)', 'clRed'), (50, 901, '4', 30, 8, 0, 40, 'EAN', 'clBlack')");
    TFormEtiq_Cad f;
    f.SetTag(50);
    f.show();
    // The base path has no extension: the export is given this text and must add ".etq" itself.
    const QString base = DiretorioAplicacao() + "/gondola";
    QFile velho(base + ".etq");
    velho.open(QIODevice::WriteOnly);
    // An old file is left under the target name so that the test can tell overwriting from
    // appending.
    velho.write("velho");
    velho.close();
    // Stands in for the input dialog: it writes the path into v, and returning true means the user
    // confirmed.
    Dialogos::SetEntradaTexto([base](const QString &, const QString &, QString &v) { v = base; return true; });
    f.Exportar();
    EXPECT_EQ(mensagens.ultimo(), "Processo de exportação concluído com êxito.");
    QFile arq(base + ".etq");
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(arq.readAll());
    EXPECT_FALSE(texto.contains("velho"));
    EXPECT_FALSE(texto.contains("GONDOLA")) << "names and values pass through the scrambler";
    // Each field is one line, scrambled name, " = ", scrambled value, ended by CR LF. The
    // comparison ignores case, so the test does not fix the case of the scrambled text.
    EXPECT_TRUE(texto.contains(Embaralha("NOME", true) + " = " + Embaralha("GONDOLA", true) + "\r\n", Qt::CaseInsensitive));

    Dialogos::SetSeletorArquivo([base](const QString &, const QString &, const QString &) { return base + ".etq"; });
    f.Importar();
    f.Importar();
    // The original plus one copy per import; the second import must not overwrite the first one.
    ASSERT_EQ(conta("SELECT COUNT(*) FROM etiq_cad WHERE nome = 'GONDOLA'"), 3);
    TQuery q;
    SQL_Consulta("SELECT codigo, tabela, plength, pcolumns, qsizeheight, sqlperso FROM etiq_cad WHERE codigo <> 50 ORDER BY codigo", &q);
    QList<int> novos;
    for (; !q.Eof(); q.Next()) {
        novos << q.FieldByName("codigo").AsInteger();
        EXPECT_EQ(q.FieldByName("tabela").AsString().trimmed(), "P");
        // Currency keeps four decimals as a scaled integer, so 27.94 is the raw value 279400.
        // Comparing raw values avoids any rounding by double.
        EXPECT_EQ(q.FieldByName("plength").AsCurrency(), Currency::fromRaw(279400));
        EXPECT_EQ(q.FieldByName("pcolumns").AsInteger(), 3);
        EXPECT_EQ(q.FieldByName("sqlperso").AsString(), "SELECT nome FROM #netiq WHERE nome = 'A = B'");
    }
    ASSERT_EQ(novos.size(), 2);
    EXPECT_NE(novos[0], novos[1]);
    for (int n : novos) {
        TQuery c;
        SQL_Consulta(QString("SELECT etiq, comp, cheight, comando, cor FROM etiq_comp WHERE codigo = %1 ORDER BY comp").arg(n), &c);
        ASSERT_EQ(c.RecordCount(), 2);
        // The source rows use 900 and 901. A copied id would be 900 and one past the highest would
        // be 902, so a value below 900 shows that the id came from the number sequence.
        EXPECT_LT(c.FieldByName("etiq").AsInteger(), 900) << "new component ids";
        EXPECT_EQ(c.FieldByName("comando").AsString().trimmed(), "NOME + ' = ' + COPY(NOME, 1, 3)");
        EXPECT_EQ(c.FieldByName("cor").AsString().trimmed(), "clRed");
    }
    // Three layouts with two components each: an id shared between the original and a copy would
    // bring this below 6.
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT etiq) FROM etiq_comp"), 6);
}

TEST_F(DesignerTest, ImportacaoSoAceitaColunasDasTabelas)
{
    const QString arquivo = DiretorioAplicacao() + "/ruim.etq";
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Builds one line in the exchange format: scrambled name, separator, scrambled value, CR LF.
    auto l = [](const QString &n, const QString &v) { return (Embaralha(n, true) + " = " + Embaralha(v, true) + "\r\n").toLatin1(); };
    // SQL text appears once as a value, in NOME, and once as a field name, in the component block.
    // The header block comes first and is valid, so the failure happens after something has
    // already been written.
    f.write(l("NOME", "X') ; DROP TABLE estoque; --") + l("TABELA", "P") + l("--", "--") + l("COMANDO", "NOME") +
            l("CODIGO) VALUES (1); DELETE FROM estoque; --", "1") + l("--", "--"));
    f.close();
    const int antes = conta("SELECT COUNT(*) FROM etiq_cad");
    EXPECT_THROW(Etiq_ImportaLayout(arquivo), std::exception);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha no processamento da transação atual."));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM etiq_cad"), antes) << "the header written before the bad block is rolled back";
    EXPECT_TRUE(Dados().ExisteTabela("estoque"));
    // The failed import must also close the transaction it opened, or the following work would run
    // inside it.
    EXPECT_FALSE(Dados().EmTransacao());
}

TEST_F(DesignerTest, AvulsoPorTag)
{
    SQL_Executa("INSERT INTO estoque (codigo, nome, venda, situacao) VALUES (1, 'ARROZ', 5, 'A'), (2, 'FEIJAO', 6, 'A')");
    SQL_Executa("INSERT INTO grade (codigo, nome) VALUES (4, 'M')");
    SQL_Executa("INSERT INTO cor (codigo, nome) VALUES (2, 'AZUL')");
    SQL_Executa("INSERT INTO etiq_cad (codigo, nome, tabela, trat, pcolumns, qsizeheight, plength) VALUES (70, 'PRODUTO', 'P', 'R', 2, 2.5, 27.94)");
    SQL_Executa("INSERT INTO etiq_comp (codigo, etiq, comp, ctop, cleft, cwidth, cheight, comando) VALUES (70, 1, '1', 0, 0, 300, 1, 'NOME')");

    // Tag 3: the pre-selected records, emptied on show.
    Etiq_AdicionaRegistroPre(1, -3, "ARROZ", 4, 2);
    Etiq_AdicionaRegistroPre(2, 1, "FEIJAO");
    TFormEtiq_Avulso f;
    f.SetTag(3);
    f.show();
    EXPECT_TRUE(Etiq_RegistrosPre.isEmpty());
    EXPECT_EQ(f.grid->Linha(1).mid(0, 3), (QStringList{"000001", "ARROZ [M/AZUL] ", "3"}));
    EXPECT_EQ(f.grid->Linha(2).mid(0, 3), (QStringList{"000002", "FEIJAO", "1"}));
    ASSERT_TRUE(f.EscolheLayout(70));
    f.edtColuna->setText("2");
    f.edtLinha->setText("1");
    f.btnImprimirClick();
    ASSERT_EQ(docs.size(), 1);
    const QStringList t = docs[0].textos(0);
    EXPECT_EQ(t.filter("ARROZ").size(), 3) << t.join("|").toStdString();
    EXPECT_EQ(t.filter("FEIJAO").size(), 1);

    // Tag 1: the hand-over list, one label each.
    Etiq_ListaAvulso = QStringList{"000002FEIJAO CARIOCA", "000001ARROZ"};
    TFormEtiq_Avulso g;
    g.SetTag(1);
    g.show();
    // The list is a global; the rows are already in the grid by now, so emptying it must not
    // change what is shown.
    Etiq_ListaAvulso.clear();
    EXPECT_EQ(g.grid->Linha(1).mid(0, 3), (QStringList{"000002", "FEIJAO CARIOCA", "1"}));
    EXPECT_EQ(g.grid->Linha(2).mid(0, 3), (QStringList{"000001", "ARROZ", "1"}));
    // The buttons by control name; a refusal stays a message and "Fechar" closes.
    const auto botao = [](QWidget &w, const char *nome) {
        auto *b = w.findChild<QPushButton *>(nome);
        // ADD_FAILURE is used because the fatal ASSERT macros need a function that returns void,
        // and this lambda returns the button.
        if (!b) ADD_FAILURE() << nome;
        return b;
    };
    EXPECT_EQ(botao(g, "btnF7")->text(), "F7.Imprimir");
    // Removes one of the two rows, so the grid is not empty yet; F4 then clears what is left.
    botao(g, "btnF3")->click();
    EXPECT_FALSE(g.grid->Vazia());
    botao(g, "btnF4")->click();
    EXPECT_TRUE(g.grid->Vazia());
    mensagens.limpa();
    botao(g, "btnF3")->click();
    EXPECT_EQ(mensagens.ultimo(), "Registro para exclusão não encontrado.");
    botao(g, "btnFechar")->click();
    EXPECT_FALSE(g.isVisible());

    // Tag 34: items sold, one label per row, consecutive rows of a product together.
    Dados().tQry1.CarregaLinhas({"CODPROD", "NOME"}, {TipoCampo::Inteiro, TipoCampo::Texto},
                                {{1, "ARROZ"}, {1, "ARROZ"}, {2, "FEIJAO"}, {1, "ARROZ"}});
    // The form reads the rows already loaded in the shared tQry1. The runs 1,1 / 2 / 1 give three
    // grid rows with quantities 2, 1 and 1: product 1 gets a second row because product 2 stands
    // between.
    TFormEtiq_Avulso h;
    h.SetTag(34);
    h.SetPeriodo(QDate(2026, 1, 1), QDate(2026, 1, 31));
    h.show();
    EXPECT_EQ(h.windowTitle(), "Itens Vendidos entre 01/01/2026 a 31/01/2026");
    EXPECT_TRUE(h.pnlPeriodo->isHidden());
    EXPECT_EQ(h.grid->RowCount() - 1, 3);
    EXPECT_EQ(h.grid->Cells(2, 1), "2");
    EXPECT_EQ(h.grid->Cells(2, 3), "1");

    // Tags 35/36: transfers sum the absolute quantities per product.
    Dados().tQry1.CarregaLinhas({"CODIGO", "QUANT", "NOME"}, {TipoCampo::Inteiro, TipoCampo::Moeda, TipoCampo::Texto},
                                {{1, "-2", "ARROZ"}, {2, "5", "FEIJAO"}, {1, "-3", "ARROZ"}});
    TFormEtiq_Avulso k;
    k.SetTag(35);
    k.SetDocumento(12);
    k.show();
    EXPECT_EQ(k.windowTitle(), "Transferência entre Filiais nº 0012");
    // |-2| + |-3| = 5 for product 1. Unlike the items sold above, the two rows are merged although
    // product 2 lies between them.
    EXPECT_EQ(k.grid->Linha(1).mid(0, 3), (QStringList{"000001", "ARROZ", "5"}));
    EXPECT_EQ(k.grid->Linha(2).mid(0, 3), (QStringList{"000002", "FEIJAO", "5"}));
    Dados().tQry1.Close();
}

TEST_F(DesignerTest, DescricaoDosCamposMostraAFonteDoLayout)
{
    SQL_Executa("INSERT INTO cidades (codigo, nome, uf) VALUES (10, 'LONDRINA', 'PR')");
    SQL_Executa("INSERT INTO cliente (codigo, nome, municipio) VALUES (7, 'MERCADO BOM', 10)");
    const int cod = salvaLayout("CLIENTES", "Clientes");
    TFormEtiq_Componentes f;
    f.SetTag(cod);
    f.show();
    // A single blank counts as no number, even though the dialog was confirmed.
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) { v = " "; return true; });
    EXPECT_THROW(f.btnF2Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Número não informado ou processo abortado.");
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) { v = "7"; return true; });
    QStringList campos;
    // The script runs on the dialog that F2 opens. It must be set before the click and must close
    // the dialog itself; it notes the field names first because the data set belongs to the form.
    Dialogos::SetRoteiro([&campos](QDialog &d) {
        auto *c = dynamic_cast<TFormConsulta *>(&d);
        ASSERT_NE(c, nullptr);
        for (const QString &n : c->dbGrid()->DataSet()->FieldNames()) campos << n.toLower();
        d.reject();
    });
    f.btnF2Click();
    Dialogos::SetRoteiro({});
    // "cidade" is the town name joined from another table, while "municipio" is the customer's own
    // column; finding both shows that the list comes from the layout's source statement and not
    // from the bare table.
    EXPECT_TRUE(campos.contains("cidade"));
    EXPECT_TRUE(campos.contains("municipio"));
}
