/*
 * Tests the people listing with its filters, report and labels, then the form for colour
 * conditions and the one for extra addresses. For the listing, the fixture seeds seven people,
 * geraConsulta turns the filter controls into a query, and nomes reads the result from the shared
 * dataset behind Dados(). Refused actions throw EAbort and leave their reason as a message, so
 * several tests empty the message list before provoking one. The last two tests use the plain
 * PessoasTeste fixture and compare what the grids show with what the tables hold.
 */
#include "PessoasTeste.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"

#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/dataforms/ConfCor.h"
#include "frame/datareports/FormRelat.h"
#include "registers/labels/UnitEtiq_Avulso.h"
#include "registers/pessoas/UnitPessoaListagem.h"
#include "registers/pessoas/UnitRegClienteEnderecos.h"
#include "registers/pessoas/UnitSuporteConfCorReg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <memory>

namespace {

struct ListagemTest : Povoado<PessoasTeste>
{
    void Povoa() override
    {
        SQL_Executa("INSERT INTO at_funario (codigo, nome) VALUES (5, 'VENDEDOR CINCO'), (6, 'VENDEDOR SEIS')");
        // code, name, relation, birth date, salesperson, registered
        struct P { int c; const char *n, *tp, *nasc; int vend; const char *cad; };
        // Each person has a different relation letter, and the birthdays probe the 10/03 to 20/04
        // filter. ANA (15/03) and BRUNO (20/04) match; CAIO (25/03) and GIL (09/04) miss on the
        // day, FABIO (15/05) on the month. DORA (12/03) and EVA (11/04) would match, but their
        // letters O and V keep them out of "Geral".
        const P pessoas[] = {
            {1, "ANA", "C", "1980-03-15", 5, "2026-01-10 09:00:00"},   {2, "BRUNO", "F", "1975-04-20", 0, "2026-02-10 09:00:00"},
            {3, "CAIO", "B", "1990-03-25", 0, "2026-02-11 09:00:00"},  {4, "DORA", "O", "1985-03-12", 0, "2026-02-12 09:00:00"},
            {5, "EVA", "V", "1985-04-11", 0, "2026-02-13 09:00:00"},   {6, "FABIO", "T", "1970-05-15", 0, "2026-03-01 09:00:00"},
            {7, "GIL", "P", "1999-04-09", 6, "2026-03-02 09:00:00"},
        };
        // Dates are bound as QDateTime parameters, so the inserts do not rely on the database's
        // text format for dates.
        for (const P &p : pessoas)
            SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, tpcad, nascimento, at_funario, cadastro, posicao, "
                                       "endereco, numero, municipio, cep, email, fone1, fone2) VALUES (:c, :n, :tp, :nasc, "
                                       ":v, :cad, 'L', 'RUA A', 10, 1, '01.001-000', '', '1133334444', '')"),
                        {{"c", p.c}, {"n", p.n}, {"tp", p.tp},
                         {"nasc", QDateTime(QDate::fromString(p.nasc, Qt::ISODate), QTime(0, 0))},
                         {"v", p.vend}, {"cad", QDateTime::fromString(p.cad, "yyyy-MM-dd hh:mm:ss")}});
        // GIL's main salesperson is 6, and this row adds 5 as a further one, so he shows up under
        // 5 only when additional salespeople are included.
        SQL_Executa("INSERT INTO at_funario_vendoradicafv (codvendor, codcliente) VALUES (5, 7)");
    }
    std::unique_ptr<TFormPessoaListagem> abre()
    {
        auto f = std::make_unique<TFormPessoaListagem>();
        f->show();
        return f;
    }
    // Walks the shared dataset from its first record, so it reports whichever query ran last; call
    // it after geraConsulta and before anything else reuses tQry1.
    QStringList nomes()
    {
        QStringList r;
        TQuery &q = Dados().tQry1;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName("nome").AsString().trimmed();
        return r;
    }
};

} // namespace

// One form serves all the steps and its filters add up, so a step has to undo its own filter
// before the next one starts.
TEST_F(ListagemTest, CondicoesDaConsulta)
{
    auto f = abre();
    f->boxTpCad->setCurrentText("Geral");
    f->geraConsulta();
    EXPECT_EQ(nomes(), QStringList({"ANA", "BRUNO", "CAIO", "FABIO", "GIL"})) << "\"Geral\" leaves out O and V";

    f->boxTpCad->setCurrentText("Fabricante");
    f->geraConsulta();
    EXPECT_EQ(nomes(), QStringList({"CAIO"}));

    // birthday: days 10 to 20, months March to April, each apart
    f->boxTpCad->setCurrentText("Geral");
    f->edtDt1->setText("10/03");
    f->edtDt2->setText("20/04");
    f->geraConsulta();
    EXPECT_EQ(nomes(), QStringList({"ANA", "BRUNO"})) << "25/03 and 09/04 lie between the dates but not within the days";
    f->edtDt1->clear();
    f->edtDt2->clear();

    // salesperson, also as additional salesperson
    f->edtCliVendedor->setText("5");
    f->geraConsulta();
    EXPECT_EQ(nomes(), QStringList({"ANA"}));
    // The checkbox follows the exit handler, not the text itself: a salesperson code enables it,
    // and 0, meaning everyone, disables it again.
    f->edtCliVendedorExit();
    EXPECT_TRUE(f->boxVendedorAfv->isEnabled());
    f->boxVendedorAfv->setChecked(true);
    f->geraConsulta();
    EXPECT_EQ(nomes(), QStringList({"ANA", "GIL"}));
    f->edtCliVendedor->setText("0");
    f->edtCliVendedorExit();
    EXPECT_FALSE(f->boxVendedorAfv->isEnabled());
    EXPECT_EQ(f->pnlVendedor->text(), " Geral");

    // registration period
    f->edtC1->SetData(QDate(2026, 2, 10));
    mensagens.limpa();
    EXPECT_THROW(f->geraConsulta(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Favor informar o campo \"Data Final\".");
    f->edtC2->SetData(QDate(2026, 2, 1));
    EXPECT_THROW(f->geraConsulta(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Data inicial não pode ser maior que final.");
    // CAIO was registered on the 11th at 09:00, so an end limit at midnight of that day would lose
    // him.
    f->edtC2->SetData(QDate(2026, 2, 11));
    f->geraConsulta();
    EXPECT_EQ(nomes(), QStringList({"BRUNO", "CAIO"})) << "the end day counts up to 23:59:59";

    // The period from the 10th to the 11th is still set, which leaves only BRUNO and CAIO as
    // candidates, and neither has this relation. An empty result is refused with a message instead
    // of being returned as an empty list.
    f->boxTpCad->setCurrentText("Representante");
    EXPECT_THROW(f->geraConsulta(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Registro não encontrado.");
}

TEST_F(ListagemTest, DiaEMesIncompletosTomamOsDeHoje)
{
    // The handler is static and works on the edit it is given, so a bare QLineEdit with the same
    // kind of mask is enough and no form is needed.
    QLineEdit e;
    e.setInputMask("99/99");
    e.setText("05/");
    TFormPessoaListagem::edtDt1Exit(&e);
    // The missing month is filled in with two digits; in March, "05/" becomes "05/03".
    EXPECT_EQ(e.text(), QStringLiteral("05/%1").arg(QDate::currentDate().month(), 2, 10, QLatin1Char('0')));
    // A day of 00 counts as missing and takes today's day, while the typed month 12 is kept.
    e.setText("00/12");
    TFormPessoaListagem::edtDt1Exit(&e);
    EXPECT_EQ(e.text(), QStringLiteral("%1/12").arg(QDate::currentDate().day(), 2, 10, QLatin1Char('0')));
    // With both parts empty nothing is filled in, so the filter can stay unused; displayText()
    // shows just the blanks of the mask.
    e.clear();
    TFormPessoaListagem::edtDt1Exit(&e);
    EXPECT_EQ(e.displayText(), "  /  ");
}

TEST_F(ListagemTest, RelatorioImprimeAsPessoasPeloMotorDeRelatorios)
{
    // Both receivables belong to ANA, but only the one in position AB is open. The debt must read
    // 120,50; adding the 99 would give 219,50.
    SQL_Executa("INSERT INTO receber (codigo, resp, posicao, valorab, valor) VALUES (1, 1, 'AB', 120.5, 120.5), "
                "(2, 1, 'QT', 99, 99)");
    RelatoriosCapturados saida;
    // A reference to the capture's own list, not a copy, so it grows with each report that is run
    // below.
    QList<RelDocumento> &docs = saida.documentos;
    auto f = abre();
    f->boxTpCad->setCurrentText("Cliente");
    f->ckDebito->setChecked(true);
    mensagens.limpa();
    EXPECT_THROW(f->btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Favor informar o campo \"Segmento\".") << "the codes are required, 0 for all";
    for (QLineEdit *e : {f->edtCliSegto, f->edtCliCidade, f->edtCliVendedor})
        e->setText("0");
    f->edtCliSegtoExit();
    f->btnOkClick();
    // the mark before each person: green, red once the person is blocked
    SQL_Executa("UPDATE cliente SET posicao = 'B' WHERE codigo = 1");
    f->btnOkClick();
    // The output is reset before the ASSERT, which returns from the test when it fails, so the
    // reset takes place either way.
    TFormRelat::DefineSaida({});
    ASSERT_EQ(docs.size(), 2);
    // Returns an invalid QColor when the page has no mark, which equals neither the green nor the
    // red expected below, so a missing mark fails the test.
    auto corDaMarca = [](const RelDocumento &d) {
        for (const RelItem &i : d.pagina(0).itens)
            if (i.texto == QStringLiteral("●")) return i.cor;
        return QColor();
    };
    EXPECT_EQ(corDaMarca(docs[0]), QColor(0, 128, 0));
    EXPECT_EQ(corDaMarca(docs[1]), QColor(255, 0, 0));
    const QString pagina = docs[0].textos(0).join('\n');
    EXPECT_TRUE(pagina.contains("Listagem de Pessoas - Relacionamento: Cliente")) << pagina;
    EXPECT_TRUE(pagina.contains("Posição: Geral - Nascimento: Geral - Segmento: 0.Geral")) << pagina;
    EXPECT_TRUE(pagina.contains("000001 - ANA")) << pagina;
    EXPECT_TRUE(pagina.contains("RUA A 10 - SAO PAULO - SP - CEP: 01.001-000")) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains("120,50")) << "only the open receivables make the debt";
    EXPECT_TRUE(pagina.contains("1 Registro(s).")) << pagina;
    EXPECT_FALSE(pagina.contains("BRUNO"));
}

TEST_F(ListagemTest, EtiquetasRecebemOsRegistrosDaConsulta)
{
    auto f = abre();
    f->boxTpCad->setCurrentText("Geral");
    QStringList linhas;
    // The script must be set before the button is clicked, because the label dialog is handled
    // while that click is still running. The cast to a reference throws if some other dialog
    // opens.
    roteiro = [&](QDialog &d) {
        auto &e = dynamic_cast<TFormEtiq_Avulso &>(d);
        // Row 0 holds the headings. Cells takes the column first and the row second.
        for (int l = 1; l < e.grid->RowCount(); ++l)
            linhas << e.grid->Cells(0, l) + "|" + e.grid->Cells(1, l) + "|" + e.grid->Cells(2, l);
        d.reject();
    };
    f->btnEtiqClick();
    EXPECT_EQ(dialogos.value(0), "Etiquetas");
    EXPECT_EQ(linhas, QStringList({"000001|ANA|1", "000002|BRUNO|1", "000003|CAIO|1", "000006|FABIO|1", "000007|GIL|1"}));
    EXPECT_TRUE(Etiq_ListaAvulso.isEmpty()) << "the hand-over list is emptied afterwards";
}

// ---- colour conditions ---------------------------------------------------------------

TEST_F(PessoasTeste, CoresDasConsultasCondicaoConstanteOuCampo)
{
    // A condition compares a field either with a quoted constant or with another field's name, and
    // the quotes alone tell the two apart.
    TFormSuporteConfCorReg f;
    f.show();
    EXPECT_GE(f.boxTabela->findText("CLIENTE"), 0) << "the tables come from the connection";
    f.boxTabela->setCurrentText("CLIENTE");
    f.boxTabelaClick();
    EXPECT_GE(f.boxCampo->findText("LIMITE"), 0);

    // Goes through the same boxes and button as a user, so the checks made on adding a row apply
    // here too; btnF7Click is what later writes the rows to confcor.
    auto inclui = [&](const QString &campo, const QString &op, const QString &cond, const QString &cor) {
        f.boxCampo->setCurrentText(campo);
        f.boxOperador->setCurrentText(op);
        f.boxCondicao->setCurrentText(cond);
        f.boxCor->setCurrentText(cor);
        f.btnOKClick();
    };
    inclui("LIMITE", ">", "\"100\"", f.boxCor->itemText(1));
    inclui("LIMITE", "<", "RENDA", f.boxCor->itemText(2));
    mensagens.limpa();
    // Field, operator and condition repeat the first row and only the colour differs, so the
    // colour is not part of what makes a condition unique.
    EXPECT_THROW(inclui("LIMITE", ">", "\"100\"", f.boxCor->itemText(3)), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Condição já informada.") << "whatever the colour";

    f.btnF7Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM confcor WHERE tabela = 'CLIENTE'"), 2);
    EXPECT_EQ(texto("SELECT condicao FROM confcor WHERE operador = '>'"), "\"100\"");
    EXPECT_EQ(texto("SELECT condicao FROM confcor WHERE operador = '<'"), "RENDA");
    EXPECT_GE(SQL_CarregaConfCor("CLIENTE"), 0) << "the cache holds the saved conditions";

    // unquoted 100 is no field of the table
    f.boxTabela->setCurrentText("CLIENTE");
    f.boxTabelaClick();
    EXPECT_EQ(f.grid()->Cells(0, 1), "LIMITE") << "the saved conditions are listed again";
    // Adding the row succeeds: whether an unquoted name is a field is checked only on saving. The
    // two rows stored earlier must survive that refusal.
    inclui("RENDA", "=", "100", f.boxCor->itemText(1));
    mensagens.limpa();
    EXPECT_THROW(f.btnF7Click(), EAbort);
    EXPECT_EQ(mensagens.textos().value(0), "Condição inválida: RENDA = 100.\nSe quiser fazer referência a valor constante, "
                                  "informe o valor entre aspas.\nExemplo:  RENDA = \"100\".");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM confcor"), 2) << "the failed save changed nothing";

    // an empty grid removes every condition of the table
    f.novo();
    f.boxTabela->setCurrentText("CLIENTE");
    f.boxTabelaClick();
    // Saving replaces the table's whole set of conditions with the grid's content, so an empty
    // grid deletes them.
    f.grid()->Limpar();
    f.btnF7Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM confcor"), 0);
}

// ---- extra addresses -------------------------------------------------------------------

TEST_F(PessoasTeste, EnderecosIncluidosCanceladosEReativados)
{
    SQL_Executa("INSERT INTO cliente (codigo, nome, cpfcgc) VALUES (9, 'CLIENTE NOVE', '529.982.247-25')");
    auto f = std::make_unique<TFormRegClienteEnderecos>();
    // The tag carries the customer's code and has to be set before show(), as the form has the
    // name filled in by the time it is visible.
    f->SetTag(9);
    f->show();
    EXPECT_EQ(f->pnlNome->text(), "CLIENTE NOVE");
    EXPECT_FALSE(f->pnlCancelados->isVisible());
    mensagens.limpa();
    EXPECT_THROW(f->btnIncluirClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Favor informar o campo \"Logradouro\".");
    f->boxTipo->setCurrentText("Entrega");
    f->edtEndereco->setText("RUA DO PORTO");
    f->edtNumero->setText("12");
    f->edtBairro->setText("CAIS");
    f->edtMunicipio->setText("3");
    f->edtCep->setText("50.000-000");
    f->btnIncluirClick();
    // Only the code 3 was typed; the grid must show the name of the municipality it belongs to.
    EXPECT_EQ(f->grid()->Cells(6, 1), "RECIFE");
    f->btnF7Click();
    TQuery q;
    q.SetSQL("SELECT codigo, tipo, endereco, numero, municipio, cep, posicao, coduser FROM cliend WHERE resp = 9");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("tipo").AsString(), "E");
    EXPECT_EQ(q.FieldByName("cep").AsString().trimmed(), "50.000-000");
    EXPECT_EQ(q.FieldByName("posicao").AsString(), "F");
    EXPECT_EQ(q.FieldByName("coduser").AsInteger(), 7);
    const int pk = q.FieldByName("codigo").AsInteger();

    // A second form is opened so that its rows come from the database and not from the first
    // form's grid.
    auto g = std::make_unique<TFormRegClienteEnderecos>();
    g->SetTag(9);
    g->show();
    // Column 9 holds the record's key, which ties a grid row to its row in cliend.
    ASSERT_EQ(g->grid()->Cells(9, 1), QString::number(pk));
    // a row added and cancelled before it is saved changes nothing
    g->edtEndereco->setText("RUA NOVA");
    g->edtMunicipio->setText("1");
    g->btnIncluirClick();
    // Row 1 is the saved address and row 2 the one just added. Cancelling row 2 must leave cliend
    // at one record.
    g->grid()->SetRow(2);
    g->SetGradeComFoco(g->grid());
    g->btnF3Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliend"), 1);
    EXPECT_EQ(g->grid()->Cells(1, 2), "") << "the relist drops the unsaved row";

    // Cancelling acts on the grid named as having the focus, so without one it is refused, even
    // though a row is still selected.
    g->SetGradeComFoco(nullptr);
    mensagens.limpa();
    EXPECT_THROW(g->btnF3Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Favor selecionar o endereço a ser cancelado.");
    g->grid()->SetRow(1);
    g->SetGradeComFoco(g->grid());
    // Cancelling a saved address takes effect at once, with no btnF7Click: the record stays and
    // its position goes from F to C.
    g->btnF3Click();
    EXPECT_EQ(texto("SELECT posicao FROM cliend WHERE codigo = :c", {{"c", pk}}), "C");
    EXPECT_TRUE(g->pnlCancelados->isVisible());
    // Reactivation works from the other grid and sets the position back to F. The cancelled panel
    // then hides again, as no cancelled address is left.
    g->gridCancelados->SetRow(1);
    g->SetGradeComFoco(g->gridCancelados);
    g->btnReAtivarClick();
    EXPECT_EQ(texto("SELECT posicao FROM cliend WHERE codigo = :c", {{"c", pk}}), "F");
    EXPECT_FALSE(g->pnlCancelados->isVisible());
}
