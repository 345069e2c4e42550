/*
 * Drives the customer screen as a user would, filling its fields and calling its key and button
 * handlers, then reads the database, the recorded messages and the dialog titles to see the
 * result. Rows go in through insere or plain SQL, abre opens the screen, and salva runs the save
 * and returns its last message, empty when the save went through. Calling mF7Click directly lets
 * the EAbort out instead. The password dialog, the replication check and the person look-up
 * procedure are also tested on their own. Settings made with Config and the script in roteiro
 * steer what the screen does.
 */
#include "PessoasTeste.h"
#include "common/RegistroTest.h"

#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/db/StoredProc.h"
#include "frame/db/TabelasFrame.h"
#include "frame/lookup/Browser.h"
#include "maintenance/replication/Replicacao.h"
#include "registers/dados/RotinasPessoas.h"
#include "registers/pessoas/UnitRegCliente.h"
#include "registers/pessoas/UnitRegClienteSenha.h"
#include "registers/produtos/RegSimples.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <stdexcept>

namespace {

// Both documents have correct check digits, so a save that is refused is refused for the rule
// under test. The CNPJ is also the one the fixture gives the logged-in company.
const QString cpfA = QStringLiteral("529.982.247-25");
const QString cnpjA = QStringLiteral("11.222.333/0001-81");

struct ClienteTest : PessoasTeste
{
    // The tag decides how the screen starts: 0 leaves it waiting for F5 or CarregaRegistro, -1
    // begins an insert at once, and a positive tag is a customer code opened ready to edit, as in
    // abre(50).
    std::unique_ptr<TFormRegCliente> abre(int tag = 0) { return AbreTela<TFormRegCliente>(tag); }
    // The fields every save needs.
    void preenche(TFormRegCliente &f, const QString &nome, const QString &cpf = QString())
    {
        f.edtNOME->setText(nome);
        f.edtENDERECO->setText(QStringLiteral("RUA DAS FLORES"));
        f.edtBAIRRO->setText(QStringLiteral("CENTRO"));
        // Only the code is set here. Tests that need the city and state panels filled call
        // edtMunicipioExit themselves.
        f.edtMUNICIPIO->setText(QStringLiteral("1"));
        f.edtCEP->setText(QStringLiteral("01.001-000"));
        f.edtCPFCGC->setText(cpf);
    }
    // Puts a customer straight into the table, past every check of the screen. An empty `cpf` is
    // stored as NULL, which the duplicate test tells apart from the "000.000.000-00" placeholder.
    int insere(int codigo, const QString &nome, const QString &cpf, const QString &tpcad = QStringLiteral("C"))
    {
        SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, endereco, bairro, municipio, cep, cpfcgc, tpcad, posicao) "
                                   "VALUES (:c, :n, 'RUA A', 'CENTRO', 1, '01.001-000', :cpf, :tp, 'L')"),
                    {{"c", codigo}, {"n", nome}, {"cpf", cpf.isEmpty() ? QVariant() : QVariant(cpf)}, {"tp", tpcad}});
        // The counter holds the next code to hand out, so customers the screen adds later start
        // well above the low codes the tests choose. Each call sets it back to 100: calling this
        // after a screen insert has taken 100 would offer that code again.
        SQL_Executa(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES ('CLIENTE', 100) "
                                   "ON CONFLICT (tabela) DO UPDATE SET codigo = 100"));
        return codigo;
    }
    // F7 protected as the key runs it; the last message.
    QString salva(TFormRegCliente &f) { return SalvaRegistro(f, mensagens); }
};

} // namespace

TEST_F(ClienteTest, RelacaoConverteNosDoisSentidos)
{
    // One function converts both ways: a single letter gives the text, a longer word gives the
    // letter. Case and outer spaces do not matter, so "t" and " representante " are understood.
    const QList<QPair<QString, QString>> casos = {
        {"C", "Cliente"},       {"F", "Fornecedor"},      {"B", "Fabricante"}, {"P", "Representante"},
        {"t", "Transportadora"}, {"O", "Outros"},          {"Cliente", "C"},    {"FABRICANTE", "B"},
        {" representante ", "P"}, {"Fornecedor", "F"},     {"Transportadora", "T"}, {"Vendedor", "V"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ClassificaTpCad(c.first), c.second) << c.first;
    // "V" is refused although "Vendedor" converts to it: that relation is known in one direction
    // only. The message quotes the input untouched, blanks included.
    for (const QString &ruim : {QStringLiteral("X"), QStringLiteral("V"), QStringLiteral("  ")}) {
        mensagens.limpa();
        EXPECT_THROW(ClassificaTpCad(ruim), EAbort) << ruim;
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha ao reconhecer o relacionamento de '%1'.").arg(ruim));
    }
}

TEST_F(ClienteTest, GravaOCodigoDaRelacaoEMostraOTextoAoAbrir)
{
    auto f = abre(-1);
    preenche(*f, "FABRICA UM", cnpjA);
    f->boxTpCad->setCurrentText("Fabricante");
    // The handler is called by hand, because setting the text from code does not emit the signal
    // that a user's pick in the list does.
    f->boxTpCadClick();
    EXPECT_FALSE(f->edtAT_FUNARIO->isEnabled()) << "manufacturers take no salesperson";
    // The rule looks at the text and not at the stored letter: "Fabricante" begins with F but is
    // saved as "B". isVisibleTo gives the answer even though the form itself may not be on screen.
    EXPECT_TRUE(f->edtMORAD->isVisibleTo(f.get())) << "relations beginning with F show the daily interest";
    EXPECT_EQ(salva(*f), "");
    EXPECT_EQ(texto("SELECT tpcad FROM cliente WHERE nome = 'FABRICA UM'"), "B");
    EXPECT_EQ(texto("SELECT coduser FROM logcad WHERE tabela = 'CLIENTE'"), "7");

    insere(50, "ZE VENDEDOR", QString(), "V");
    auto g = abre(50);
    EXPECT_EQ(g->boxTpCad->currentText(), "Vendedor") << "a salesperson is shown though not offered";
    g->edtNOME->setText("ZE VENDEDOR SILVA");
    EXPECT_EQ(salva(*g), "");
    // Saving an unrelated change must keep "V", even though the list does not offer that relation.
    EXPECT_EQ(texto("SELECT tpcad FROM cliente WHERE codigo = 50"), "V");
}

TEST_F(ClienteTest, CpfCnpjRepetidoRecusadoComALista)
{
    // Three kinds of document: a real CPF, the zero placeholder and NULL. Only the first may cause
    // a clash.
    insere(10, "ANA", cpfA);
    insere(11, "SEM DOC 1", "000.000.000-00");
    insere(12, "SEM CPF", QString());

    auto f = abre();
    f->mF5Click();
    preenche(*f, "OUTRA ANA", cpfA);
    mensagens.limpa();
    // Called directly and not through salva, so that the EAbort that stops the save can be seen.
    EXPECT_THROW(f->mF7Click(), EAbort);
    EXPECT_TRUE(mensagens.textos().contains("Cliente já cadastrado com CPF/CNPJ informado."));
    EXPECT_EQ(dialogos.value(0), "Registros com CPF/CNPJ " + cpfA);
    // The dialog's list comes from the shared query tQry1, which is still open here once the
    // dialog has closed.
    EXPECT_EQ(Dados().tQry1.FieldByName("codigo").AsInteger(), 10) << "the list holds the record that clashes";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliente WHERE cpfcgc = :c", {{"c", cpfA}}), 1);

    // no document, twice: allowed
    f->edtCPFCGC->setText("000.000.000-00");
    // The refused save left the insert pending, so changing the document is enough to go on. The
    // two rows counted next are customer 11 and "OUTRA ANA".
    EXPECT_EQ(salva(*f), "");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliente WHERE cpfcgc = '000.000.000-00'"), 2);
    preenche(*f, "MAIS UM SEM CPF");
    EXPECT_EQ(salva(*f), "");
    // Customer 12 and the one just saved: an empty field is stored as NULL, not as an empty
    // string.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliente WHERE cpfcgc IS NULL"), 2);

    // editing the record itself does not clash with itself
    auto g = abre(10);
    EXPECT_TRUE(g->edtCPFCGC->isReadOnly()) << "a complete stored CPF is not edited";
    g->edtNOME->setText("ANA MARIA");
    EXPECT_EQ(salva(*g), "");
    EXPECT_EQ(texto("SELECT nome FROM cliente WHERE codigo = 10"), "ANA MARIA");
    auto h = abre(11);
    EXPECT_FALSE(h->edtCPFCGC->isReadOnly()) << "\"000.000.000-00\" stays editable";
}

TEST_F(ClienteTest, ChecagensDoSalvarNaOrdem)
{
    Config("PessoaSemCPF", "TRUE");
    auto f = abre(-1);
    preenche(*f, "FORNECEDOR X");
    f->boxTpCad->setCurrentText("Fornecedor");
    f->boxTpCadClick();
    // The password and the missing CPF/CNPJ are both wrong at this point. Getting the password
    // message shows that it is checked first; once it is corrected, the document message appears.
    f->getSenhaCot->setText("12A");
    EXPECT_EQ(salva(*f), "O Campo \"Senha p/ Cotação\" deve ser numérico.");
    f->getSenhaCot->setText("1234");
    EXPECT_EQ(salva(*f), "Favor informar o CPF/CNPJ.");

    // The first screen is closed and a new one opened after the setting changes, so the case holds
    // whether the setting is read on opening or on saving. The two refusals are worded
    // differently, which tells the supplier rule from the one the setting turns on.
    f.reset();
    Config("PessoaSemCPF", "FALSE");
    f = abre(-1);
    preenche(*f, "FORNECEDOR X");
    f->boxTpCad->setCurrentText("Fornecedor");
    f->getSenhaCot->setText("1234");
    EXPECT_EQ(salva(*f), "Favor informar o campo \"CPF/CNPJ\".") << "suppliers need a CPF/CNPJ whatever the setting";

    // a firm: the state registration is checked for the city's state
    f->edtCPFCGC->setText(cnpjA);
    f->edtMUNICIPIO->setText("2");
    // Leaving the field turns code 2 into CURITIBA, PR. The registration typed next is judged by
    // the rules of that state.
    f->edtMunicipioExit();
    EXPECT_EQ(f->pnlUF->text().trimmed(), "PR");
    f->edtINSCESTRG->setText("110.042.490.114");
    EXPECT_EQ(salva(*f), "Inscrição Estadual informada é inválida.") << "a São Paulo registration for a city of Paraná";
    f->edtINSCESTRG->setText("ISENTO");
    EXPECT_EQ(salva(*f), "");
    EXPECT_EQ(texto("SELECT senhacot FROM cliente WHERE nome = 'FORNECEDOR X'"), "1234")
        << "the quotation exchange compares the plain number";
    EXPECT_EQ(texto("SELECT tpcad FROM cliente WHERE nome = 'FORNECEDOR X'"), "F");
    // texto returns an empty string both for NULL and for no row at all. COALESCE gives NULL a
    // word of its own, so a missing row cannot pass for a firm without a sex.
    EXPECT_EQ(texto("SELECT COALESCE(sexo, 'nenhum') FROM cliente WHERE nome = 'FORNECEDOR X'"), "nenhum")
        << "a firm stores no sex, though the list shows one before the CNPJ is typed";

    // the same registration passes for its own state; a blank one is not checked
    insere(20, "LOJA SP", "22.333.444/0001-66", "C");
    auto g = abre(20);
    g->edtINSCESTRG->setText("110.042.490.114");
    EXPECT_EQ(salva(*g), "");
    // The save ended the edit, so F4 is needed before the field can be changed again.
    g->mF4Click();
    g->edtINSCESTRG->setText("");
    EXPECT_EQ(salva(*g), "");
}

TEST_F(ClienteTest, RgDePessoaNuncaChecadoESegmentoPadraoSoComF5)
{
    Config("SegtoPadrao", "3");
    auto f = abre();
    // The default segment is tied to the F5 key, so this insert is started with it, while the
    // second screen below opens in insert mode through its tag.
    f->FormKeyDown(Qt::Key_F5);
    preenche(*f, "JOAO", cpfA);
    // With a CPF the field holds an identity card, so text that is no state registration at all is
    // accepted and stored as typed.
    f->edtINSCESTRG->setText("RG 123");
    EXPECT_EQ(salva(*f), "");
    EXPECT_EQ(texto("SELECT segto FROM cliente WHERE nome = 'JOAO'"), "3");
    EXPECT_EQ(texto("SELECT inscestrg FROM cliente WHERE nome = 'JOAO'"), "RG 123");

    auto g = abre(-1);
    preenche(*g, "PEDRO");
    EXPECT_EQ(salva(*g), "");
    EXPECT_EQ(texto("SELECT COALESCE(segto, 0) FROM cliente WHERE nome = 'PEDRO'"), "0")
        << "an insert not started with F5 keeps the blank segment";
}

TEST_F(ClienteTest, DependentesEReferenciasGravadosNoSalvar)
{
    insere(30, "CARLOS", cpfA);
    SQL_Executa("INSERT INTO clidep (resp, codigo, nome, cpf, codop, cadastro, liberado) VALUES "
                "(30, 1, 'FILHO UM', '111.444.777-35', 7, '2026-01-01 10:00:00', 'S'), "
                "(30, 2, 'FILHA DOIS', '123.456.789-09', 7, '2026-01-02 10:00:00', 'S')");
    SQL_Executa("INSERT INTO cliref (codigo, resp, tipo, nome, fone) VALUES (1, 30, 'C', 'LOJA REF', '4133334444')");
    // Next free codes: dependants 1 and 2 and reference 1 are taken, so the new dependant is
    // expected to get 3.
    SQL_Executa("INSERT INTO ultreg (tabela, codigo) VALUES ('CLIDEP', 3), ('CLIREF', 2)");

    auto f = abre(30);
    f->pgcCliente->setCurrentWidget(f->tabOutros);
    // Cells takes the column first, then the row, and row 1 is the first one with data. Column 0
    // holds the stored code, and its sign marks a pending change.
    ASSERT_EQ(f->gridDep->Cells(2, 1), "FILHO UM");
    EXPECT_EQ(f->gridDep->Cells(4, 1), "Sim");
    EXPECT_EQ(f->gridRefcia->Cells(1, 1), "Comercial");

    // toggled twice: no change; toggled once: updated
    f->gridDep->SetRow(1);
    // Each click turns the release around and flips the sign of the code: two clicks bring row 1
    // back to "1", so the save has nothing to update, while one click leaves row 2 at "-2".
    f->btnDepLiberarClick();
    f->btnDepLiberarClick();
    EXPECT_EQ(f->gridDep->Cells(0, 1), "1");
    f->gridDep->SetRow(2);
    f->btnDepLiberarClick();
    EXPECT_EQ(f->gridDep->Cells(0, 2), "-2");
    EXPECT_EQ(f->gridDep->Cells(4, 2), "Não");
    EXPECT_EQ(f->StatusTexto(), "Salve o registro para confirmar os dados.");

    // a typed name with a quote goes in as a value
    f->edtDepNome->setText("D'AVILA NETO");
    f->edtDepCpf->setText("390.533.447-05");
    f->btnDepIncluirClick();
    f->edtDepNome->setText("REPETIDO");
    // The name differs and the CPF is the same, so the CPF alone decides. The clash is with a row
    // that exists only in the grid, which means pending rows are compared too.
    f->edtDepCpf->setText("390.533.447-05");
    mensagens.limpa();
    EXPECT_THROW(f->btnDepIncluirClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Dependente já cadastrado.");

    // references: the stored one marked for deletion stays until the save
    f->gridRefcia->SetRow(1);
    f->btnRefApagarClick();
    EXPECT_EQ(f->gridRefcia->Cells(0, 1), "-1");
    f->edtRefNome->setText("BANCO DO O'NEIL");
    f->edtRefFone->setText("4199990000");
    f->boxRefTipo->setCurrentText("Bancária");
    f->btnRefIncluirClick();
    // The mark lives in the grid alone; the row leaves the table with the save, as the count of 0
    // further down shows.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliref WHERE codigo = 1"), 1);

    // a page change keeps the pending rows
    f->pgcCliente->setCurrentIndex(0);
    f->pgcCliente->setCurrentWidget(f->tabOutros);
    EXPECT_EQ(f->gridDep->Cells(0, 2), "-2");

    EXPECT_EQ(salva(*f), "");
    // Row by row: dependant 1 was toggled back and stays "S", dependant 2 was toggled once and
    // becomes "N", and the new one takes code 3, is released from the start and records user 7
    // from the session.
    EXPECT_EQ(texto("SELECT liberado FROM clidep WHERE codigo = 1"), "S");
    EXPECT_EQ(texto("SELECT liberado FROM clidep WHERE codigo = 2"), "N");
    EXPECT_EQ(texto("SELECT nome FROM clidep WHERE codigo = 3"), "D'AVILA NETO");
    EXPECT_EQ(texto("SELECT liberado FROM clidep WHERE codigo = 3"), "S");
    EXPECT_EQ(texto("SELECT codop FROM clidep WHERE codigo = 3"), "7");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliref WHERE codigo = 1"), 0);
    EXPECT_EQ(texto("SELECT tipo FROM cliref WHERE nome = 'BANCO DO O''NEIL'"), "B");
}

TEST_F(ClienteTest, ReferenciaMarcadaECanceladaFicaNoBanco)
{
    insere(31, "BETO", cpfA);
    SQL_Executa("INSERT INTO cliref (codigo, resp, tipo, nome, fone) VALUES (5, 31, 'P', 'VIZINHO', '')");
    auto f = abre();
    ASSERT_TRUE(f->CarregaRegistro(31));
    f->mF4Click();
    f->pgcCliente->setCurrentWidget(f->tabOutros);
    f->gridRefcia->SetRow(1);
    f->btnRefApagarClick();
    // F6 drops the pending grid changes together with the edit. The code must come back as "5" and
    // not "-5", or the next save would delete a reference the user had decided to keep.
    f->mF6Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliref WHERE codigo = 5"), 1);
    f->mF4Click();
    f->pgcCliente->setCurrentWidget(f->tabOutros);
    EXPECT_EQ(f->gridRefcia->Cells(0, 1), "5") << "the cancelled mark is gone";
}

// A customer without dependants: the references typed in are still pending
// after a page change and are written by the save.
TEST_F(ClienteTest, ReferenciaPendenteSemDependentesSobreviveATrocaDePagina)
{
    insere(32, "SEM DEPENDENTES", cpfA);
    auto f = abre();
    ASSERT_TRUE(f->CarregaRegistro(32));
    f->mF4Click();
    // Both grids are on this page and this customer has no dependants, so the dependants grid is
    // empty. That must not be taken as a sign that nothing is pending in the references grid when
    // the page is shown again.
    f->pgcCliente->setCurrentWidget(f->tabOutros);
    f->edtRefNome->setText("MERCADO CENTRAL");
    f->btnRefIncluirClick();
    f->pgcCliente->setCurrentIndex(0);
    f->pgcCliente->setCurrentWidget(f->tabOutros);
    EXPECT_EQ(f->gridRefcia->Cells(2, 1), "MERCADO CENTRAL");
    EXPECT_EQ(salva(*f), "");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliref WHERE resp = 32 AND nome = 'MERCADO CENTRAL'"), 1);
}

TEST_F(ClienteTest, SalvarQueFalhaNaoDeixaDependentesNemReferencias)
{
    auto f = abre(-1);
    preenche(*f, "FALHA", cpfA);
    f->pgcCliente->setCurrentWidget(f->tabOutros);
    f->edtDepNome->setText("DEP");
    f->edtDepCpf->setText("111.444.777-35");
    f->btnDepIncluirClick();
    f->edtRefNome->setText("REF");
    f->btnRefIncluirClick();
    // the change log, written after the row, fails
    RegistraRotina("usp_IncluiLogCad", {}, [](ChamadaRotina &) { throw ESqlErro("log indisponível"); });
    mensagens.limpa();
    f->FormKeyDown(Qt::Key_F7);
    // Puts the frame's own routines back as soon as the key has run, so that whatever saves next
    // finds a working log.
    RegistraRotinasDoFrame();
    EXPECT_TRUE(mensagens.textos().contains("Não foi possível processar a solicitação."));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliente"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM clidep"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliref"), 0);
}

TEST_F(ClienteTest, PesquisaPorDependenteComTextoLigado)
{
    insere(40, "TITULAR", cpfA);
    insere(41, "OUTRO", QString());
    SQL_Executa("INSERT INTO clidep (resp, codigo, nome, cpf, liberado) VALUES (40, 1, 'O''BRIEN', '111.444.777-35', 'S')");
    auto f = abre();
    // Stands in for the text prompt: the value goes back through `v`, and returning true means the
    // user confirmed. The digits 11144477735 must find the stored "111.444.777-35".
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) { v = "11144477735"; return true; });
    f->btnDependentesClick();
    EXPECT_EQ(f->cliDtSet().RecordCount(), 1);
    EXPECT_EQ(f->edtNOME->text(), "TITULAR") << "digits are searched as the formatted CPF";
    // Part of the name in lower case finds "O'BRIEN", and the quote in it is searched for as an
    // ordinary character.
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) { v = "o'bri"; return true; });
    f->btnDependentesClick();
    EXPECT_EQ(f->cliDtSet().RecordCount(), 1);
    // The whole input is bound as one value, so it is only a name nobody has and gives no rows.
    // Spliced into the SQL text, it would change the condition.
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &v) { v = "' OR 1=1 --"; return true; });
    f->btnDependentesClick();
    EXPECT_EQ(f->cliDtSet().RecordCount(), 0);
    Dialogos::SetEntradaTexto({});
}

TEST_F(ClienteTest, DialogoDeSenhaNaOrdemDasRegras)
{
    const QString guardada = EmbaralhaSenhaCliente("1234");
    struct Caso { QString guardada, atual, nova, conf, mensagem; };
    // Each line meets the rules above its own and breaks the next one, which fixes their order.
    // "12a" is also a wrong current password, yet the numeric rule answers first. "567" has three
    // digits against a minimum of four. With nothing stored, a current password that is typed in
    // is still refused.
    const QList<Caso> casos = {
        {guardada, "12a", "5678", "5678", "A senha de liberação deve ser numérica."},
        {guardada, "1234", "56 8", "56 8", "A senha de liberação deve ser numérica."},
        {guardada, "9999", "5678", "5678", "Senha atual inválida."},
        {"", "1234", "5678", "5678", "Senha atual inválida."},
        {guardada, "1234", "1234", "1234", "A nova senha não pode ser igual a senha atual.\nPor favor, informe outra."},
        {guardada, "1234", "567", "567", "A senha deve ter no mínimo 4 dígitos."},
        {guardada, "1234", "5678", "5679", "Senha de confirmação inválida."},
    };
    for (const Caso &c : casos) {
        // A new dialog for each case, so no earlier text or result can carry over into Confirmado.
        TFormRegClienteSenha d(c.guardada);
        d.edtSenhaAtual->setText(c.atual);
        d.edtNovaSenha->setText(c.nova);
        d.edtConfirmacao->setText(c.conf);
        mensagens.limpa();
        EXPECT_THROW(d.btnSalvarClick(), EAbort) << c.mensagem;
        EXPECT_EQ(mensagens.ultimo(), c.mensagem);
        EXPECT_FALSE(d.Confirmado());
    }
    TFormRegClienteSenha semSenha("");
    semSenha.edtNovaSenha->setText("4321");
    semSenha.edtConfirmacao->setText("4321");
    mensagens.limpa();
    // The last message is the question itself, and the test's answer to it lets the dialog finish
    // as confirmed.
    semSenha.btnSalvarClick();
    EXPECT_EQ(mensagens.ultimo(), "Confirma procedimento?") << "a blank current password passes when none is stored";
    EXPECT_TRUE(semSenha.Confirmado());

    // Blank input means no password and gives an empty result; anything else must be digits only,
    // or the function throws.
    EXPECT_EQ(EmbaralhaSenhaCliente(" "), "");
    EXPECT_NE(EmbaralhaSenhaCliente("1234"), "1234");
    EXPECT_THROW(EmbaralhaSenhaCliente("12x4"), std::invalid_argument);
}

TEST_F(ClienteTest, SenhaDeLiberacaoGuardadaSoNaFormaEmbaralhadaComHistorico)
{
    insere(60, "DONA ROSA", cpfA);
    auto f = abre();
    ASSERT_TRUE(f->CarregaRegistro(60));

    mensagens.limpa();
    // There is nothing to remove yet: the call aborts and must not leave a line in the history
    // either.
    EXPECT_THROW(f->mnuSenhaDesbloquearClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Cliente já se encontra sem Senha de Liberação de Compra.");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM clisenha"), 0);

    QString atual, nova;
    // The script reads `atual` and `nova` by reference, so the same one serves both dialogs below
    // with the values set just before each. The cast to a reference throws for any other kind of
    // dialog, so it only fits the password dialog.
    roteiro = [&](QDialog &d) {
        auto &s = dynamic_cast<TFormRegClienteSenha &>(d);
        s.edtSenhaAtual->setText(atual);
        s.edtNovaSenha->setText(nova);
        s.edtConfirmacao->setText(nova);
        s.btnSalvarClick();
    };
    // `atual` is still empty here, which is accepted because customer 60 has no password yet.
    nova = "2468";
    f->mnuSenhaImplementarClick();
    EXPECT_EQ(dialogos.last(), "Senha de Liberação de Compra do Cliente");
    const QString guardada = texto("SELECT senha FROM cliente WHERE codigo = 60");
    EXPECT_EQ(guardada, EmbaralhaSenhaCliente("2468"));
    EXPECT_FALSE(guardada.contains("2468"));
    atual = "2468";
    nova = "13579";
    f->mnuSenhaImplementarClick();
    EXPECT_EQ(texto("SELECT senha FROM cliente WHERE codigo = 60"), EmbaralhaSenhaCliente("13579"));

    f->mnuSenhaDesbloquearClick();
    EXPECT_EQ(mensagens.ultimo(), "Senha de liberação do cliente retirada com êxito por \"MARIA\".");
    EXPECT_EQ(texto("SELECT COALESCE(senha, '') FROM cliente WHERE codigo = 60"), "");

    TQuery q;
    // Operation 1 is the first password, 2 the change and 3 the removal. The order by `op` settles
    // ties when steps carry the same time.
    q.SetSQL("SELECT op, coduser FROM clisenha WHERE cliente = 60 ORDER BY data, op");
    q.Open();
    QStringList ops;
    for (q.First(); !q.Eof(); q.Next())
        ops << q.FieldByName("op").AsString() + "/" + q.FieldByName("coduser").AsString();
    EXPECT_EQ(ops, QStringList({"1/7", "2/7", "3/7"}));

    // The history window is not a password dialog, so the script is dropped and the fixture's
    // default closes the window.
    roteiro = {};
    f->mnuSenhaHistoricoClick();
    EXPECT_EQ(dialogos.last(), "Implementação de Senhas :: DONA ROSA");
    EXPECT_EQ(Dados().tQry1.FieldByName("usuario").AsString(), "7.MARIA");
    EXPECT_EQ(Dados().tQry1.FieldByName("op").DisplayText(), "Implementação");
}

TEST_F(ClienteTest, TelasDeOutrosSubsistemasSemGanchoFicamIndisponiveis)
{
    insere(70, "FORN", cnpjA, "F");
    auto f = abre();
    ASSERT_TRUE(f->CarregaRegistro(70));
    mensagens.limpa();
    // The statement belongs to another subsystem and is reached through a hook. The fixture clears
    // the hooks in SetUp, so the call is first refused with a message; once a hook is set, it
    // receives the mode and the person's code.
    EXPECT_THROW(f->mnuExtratoClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Função indisponível neste momento.");
    int modo = 0, pessoa = 0;
    GanchosPessoas::SetAbreExtrato([&](int m, int p) { modo = m; pessoa = p; });
    f->mnuExtratoClick();
    EXPECT_EQ(modo, 2) << "suppliers open their payables";
    EXPECT_EQ(pessoa, 70);

    // the person's service items in the look-up window
    Config("Servico", "TRUE");
    Config("ServCtrl", "1");
    f->btnItemSeClick();
    EXPECT_EQ(dialogos.last(), "Registro de Automóveis");

    // the site opens only as a web address
    f->mF4Click();
    for (const QString &site : {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"),
                                QStringLiteral("ftp://servidor/x")}) {
        f->edtSITE->setText(site);
        mensagens.limpa();
        EXPECT_THROW(f->imgSiteClick(), EAbort) << site;
        EXPECT_EQ(mensagens.ultimo(), "Endereço do site inválido: só são abertos endereços http ou https.");
    }
}

TEST_F(ClienteTest, OrdemDeEmbarqueRepetidaNaRotaSugereAProxima)
{
    Config("MODATACADO", "TRUE");
    SQL_Executa("INSERT INTO at_rota (codigo, nome) VALUES (4, 'ROTA NORTE')");
    insere(80, "PRIMEIRO", QString());
    insere(81, "SEGUNDO", QString());
    SQL_Executa("UPDATE cliente SET at_rota = 4, ordembarque = 2 WHERE codigo = 80");
    SQL_Executa("UPDATE cliente SET at_rota = 4, ordembarque = 5 WHERE codigo = 81");
    auto f = abre(-1);
    preenche(*f, "NOVO");
    f->edtAT_ROTA->setText("4");
    // Customer 80 already has place 2 on route 4. The suggestion is one past the highest place in
    // use, 5 + 1 = 6, and not the first gap, which would be 3. It is written into the field, so
    // saving again is enough.
    f->edtORDEMBARQUE->setText("2");
    EXPECT_EQ(salva(*f), "Já existe um cliente para essa Rota com essa Ordem de Embarque. 80.PRIMEIRO");
    EXPECT_EQ(f->edtORDEMBARQUE->text(), "6");
    EXPECT_EQ(salva(*f), "");
    EXPECT_EQ(conta("SELECT ordembarque FROM cliente WHERE nome = 'NOVO'"), 6);
}

TEST_F(ClienteTest, FilialQueNaoEOrigemDaReplicacaoNaoCadastraPessoas)
{
    // The origin differs from the company's CNPJ in the session, so this branch is not the one
    // that registers people.
    Config("SincCgcOrigem", "99.888.777/0001-00");
    auto f = abre();
    mensagens.limpa();
    f->FormKeyDown(Qt::Key_F5);
    EXPECT_EQ(mensagens.ultimo(), "Não é possível efetuar o cadastro.\nSolicite o registro a matriz.");
    EXPECT_NE(f->cliDtSet().State(), EstadoDataSet::Inserindo);
    // Changed while the screen is open: the next F5 on the same form must already follow the new
    // value.
    Config("SincNoPessoas", "TRUE");
    f->FormKeyDown(Qt::Key_F5);
    EXPECT_EQ(f->cliDtSet().State(), EstadoDataSet::Inserindo);
    // The same CNPJ as the session's, but without punctuation: only the digits are compared. With
    // the override blank, being the origin is enough by itself for "PESSOAS", while an unknown
    // kind aborts even here.
    Config("SincCgcOrigem", "11222333000181");
    Config("SincNoPessoas", "");
    EXPECT_TRUE(checkCadDescart("PESSOAS")) << "the origin branch always registers";
    EXPECT_THROW(checkCadDescart("OUTRO"), EAbort);
    // Elsewhere each kind has its own setting (the users' screen asks for "USUARIO").
    Config("SincCgcOrigem", "99.888.777/0001-00");
    // Permission for people does not extend to users: "USUARIO" stays refused until SincNoUsuarios
    // is set as well.
    Config("SincNoPessoas", "TRUE");
    EXPECT_FALSE(checkCadDescart("USUARIO"));
    Config("SincNoUsuarios", "TRUE");
    EXPECT_TRUE(checkCadDescart("USUARIO"));
}

TEST_F(ClienteTest, VendedorNaoMudaComVisitasAbertasEUltimaAlteracaoDizQuem)
{
    Config("MODATACADO", "TRUE");
    SQL_Executa("INSERT INTO at_funario (codigo, nome) VALUES (3, 'VENDEDOR TRES'), (4, 'VENDEDOR QUATRO')");
    insere(90, "VISITADO", QString());
    SQL_Executa("UPDATE cliente SET at_funario = 3, useratu = 7, ultaltera = '2026-05-04 10:20:30' WHERE codigo = 90");
    // An open visit, position 'A', made for salesperson 3; the next insert puts customer 90 on it.
    // Both rows are needed for the block.
    SQL_Executa("INSERT INTO at_visita (codigo, nome, dtemissao, dtinicio, dtfim, posicao, vendor, coduser, codfil) "
                "VALUES (1, 'ROTA DA SEMANA', '2026-05-01 00:00:00', '2026-05-01 00:00:00', '2026-05-08 00:00:00', 'A', 3, 7, 1)");
    SQL_Executa("INSERT INTO at_visitai (codvisita, resp, status) VALUES (1, 90, 'A')");
    auto f = abre(90);
    f->edtUltAlteraClick();
    EXPECT_EQ(mensagens.ultimo(), "Alterado por último em 04/05/2026 10:20:30 por 7.MARIA");

    // Enter, change and Exit follow the order in which focus would call them. Exit aborts and puts
    // code 3 back in the field, so the refused change cannot be saved later by accident.
    f->edtAt_FunarioEnter();
    f->edtAT_FUNARIO->setText("4");
    mensagens.limpa();
    EXPECT_THROW(f->edtAt_FunarioExit(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Não é possivel alterar o vendedor 3 enquanto existir visitas em aberto para este cliente.");
    EXPECT_EQ(f->edtAT_FUNARIO->text(), "3");

    // Once the visit is no longer in position 'A', the same change is accepted and the name panel
    // follows the new code.
    SQL_Executa("UPDATE at_visita SET posicao = 'C' WHERE codigo = 1");
    f->edtAt_FunarioEnter();
    f->edtAT_FUNARIO->setText("4");
    f->edtAt_FunarioExit();
    EXPECT_EQ(f->pnlFunario->text().trimmed(), "VENDEDOR QUATRO");

    SessaoAtual().podeCadastrarCliente = false;
    EXPECT_FALSE(TFormRegCliente::CheckForm());
}

TEST_F(ClienteTest, SeekPessoaDaUmaLinhaComSegmentoECidadeOuNenhuma)
{
    // usp_SeekPessoa can only be opened by name after its routine has been registered.
    RegistraRotinasPessoas();
    SQL_Executa(QStringLiteral("INSERT INTO clisegto (codigo, nome, cc, ch, tk, descvnd, vmindesc, carenciadt) "
                               "VALUES (3, 'ATACADO', 'S', 'N', 'N', 5, 100, 10)"));
    SQL_Executa(QStringLiteral("INSERT INTO cliente (codigo, nome, municipio, segto, tpcad) VALUES (10, 'JOSE', 2, 3, 'C'), "
                               "(11, 'ANA', NULL, NULL, 'F')"));
    // The caller passes the procedure object in, because the rows belong to it and are read after
    // the search returns.
    const auto busca = [](int codigo, tStoredProc &sp) {
        sp.SetProcedureName(QStringLiteral("usp_SeekPessoa"));
        sp.SetParams({codigo});
        sp.Open();
        return sp.DataSet().RecordCount();
    };
    tStoredProc sp;
    ASSERT_EQ(busca(10, sp), 1);
    TDataSet &r = sp.DataSet();
    // Pins the layout as well as the names: 41 columns, with the code at position 0 and the site
    // at 29. A column added before the site would move it and fail here.
    ASSERT_EQ(r.FieldCount(), 41);
    EXPECT_EQ(r.Fields(0).FieldName().toLower(), QStringLiteral("codigo"));
    EXPECT_EQ(r.Fields(29).FieldName().toLower(), QStringLiteral("site"));
    EXPECT_EQ(r.FieldByName(QStringLiteral("SegtoNome")).AsString().trimmed(), QStringLiteral("ATACADO"));
    EXPECT_EQ(r.FieldByName(QStringLiteral("CarenciaDt")).AsInteger(), 10);
    EXPECT_EQ(r.FieldByName(QStringLiteral("Cidade")).AsString().trimmed(), QStringLiteral("CURITIBA"));
    EXPECT_EQ(r.FieldByName(QStringLiteral("UF")).AsString().trimmed(), QStringLiteral("PR"));
    // without segment or city the person still comes; an unknown code gives no row
    tStoredProc sp2;
    ASSERT_EQ(busca(11, sp2), 1);
    EXPECT_TRUE(sp2.DataSet().FieldByName(QStringLiteral("Segto")).IsNull());
    tStoredProc sp3;
    EXPECT_EQ(busca(99, sp3), 0);
}

// A new firm's first customer: the city look-up lists the municipalities a
// new database carries and offers the cities register, where a city missing
// from the list is registered and then chosen.
TEST_F(ClienteTest, ConsultaDaCidadeListaOsMunicipiosEOfereceOCadastroDeCidades)
{
    // the fixture's own cities were typed in without the register's counter
    SQL_Executa(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES ('CIDADES', 4)"));
    auto f = abre(-1);
    preenche(*f, "PRIMEIRO CLIENTE", cpfA);
    // preenche typed city 1; leaving the field empty is what makes edtMunicipioExit open the
    // look-up.
    f->edtMUNICIPIO->clear();
    int linhas = 0;
    roteiro = [&](QDialog &d) {
        // The script runs nested: clicking btnF5 in the look-up opens the cities register inside
        // the first call, and that dialog comes back here and takes this branch. Closing it
        // returns control to the line after the click.
        if (auto *cidade = dynamic_cast<TFormRegCidade *>(&d)) {
            cidade->Controle<QLineEdit>(QStringLiteral("edtUF"))->setText(QStringLiteral("SP"));
            cidade->Controle<QLineEdit>(QStringLiteral("edtNOME"))->setText(QStringLiteral("DISTRITO NOVO"));
            cidade->mF7Click();
            d.reject();
            return;
        }
        auto *b = dynamic_cast<TFormBrowser *>(&d);
        ASSERT_NE(b, nullptr) << d.windowTitle();
        linhas = b->dbGrid()->Modelo()->rowCount();
        ASSERT_TRUE(b->Pesquisa(QStringLiteral("VILA BELA DA SANTÍSSIMA TRINDADE")));
        auto *cadastro = b->Controle<QPushButton>(QStringLiteral("btnF5"));
        ASSERT_NE(cadastro, nullptr) << "the look-up offers the cities register";
        cadastro->click();
        // The search must find the city just registered, so the look-up has to refresh its rows
        // when the register closes.
        ASSERT_TRUE(b->Pesquisa(QStringLiteral("DISTRITO NOVO")));
        b->Escolhe();
    };
    f->edtMunicipioExit();
    // The rows were counted before the new city was added: the list a new database carries plus
    // the fixture's three cities. The new one then takes code 4 from the counter.
    EXPECT_GE(linhas, 5571 + 3);
    EXPECT_EQ(f->edtMUNICIPIO->text(), QStringLiteral("4"));
    EXPECT_EQ(f->pnlCidade->text().trimmed(), QStringLiteral("DISTRITO NOVO"));
    EXPECT_EQ(salva(*f), "");
    EXPECT_EQ(texto("SELECT municipio FROM cliente WHERE nome = 'PRIMEIRO CLIENTE'"), "4");

    // a user denied the cities register gets the list alone
    SessaoAtual().direitos = QStringLiteral(";nUtlConfCit;");
    roteiro = [&](QDialog &d) {
        auto *b = dynamic_cast<TFormBrowser *>(&d);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Controle(QStringLiteral("btnF5")), nullptr);
        d.reject();
    };
    auto g = abre(-1);
    g->edtMUNICIPIO->clear();
    g->edtMunicipioExit();
    // One look-up for each screen. Without this count the second script might never have run, and
    // its check of the missing button would pass unnoticed.
    EXPECT_EQ(dialogos.count(QStringLiteral("Consulta")), 2);
}

// The insert that follows a firm's save starts clean: no city name left beside
// the empty code, and a person's fields open again for a CPF.
TEST_F(ClienteTest, InclusaoSeguinteNaoHerdaCidadeNemCamposDaEmpresa)
{
    auto f = abre(-1);
    preenche(*f, "FIRMA COM CIDADE", cnpjA);
    f->edtMUNICIPIO->setText("2");
    f->edtMunicipioExit();
    f->ajustaCamposCpfCgc();
    // These three conditions must hold first: if the panel were empty or the field already
    // enabled, the checks after F5 would pass without showing that anything was reset.
    ASSERT_FALSE(f->pnlCidade->text().trimmed().isEmpty());
    ASSERT_FALSE(f->edtSEXO->isEnabled());
    ASSERT_EQ(salva(*f), "");
    f->FormKeyDown(Qt::Key_F5);
    EXPECT_TRUE(f->edtMUNICIPIO->text().trimmed().isEmpty());
    EXPECT_EQ(f->pnlCidade->text().trimmed(), "");
    EXPECT_EQ(f->pnlUF->text().trimmed(), "");
    EXPECT_TRUE(f->edtSEXO->isEnabled());
    EXPECT_TRUE(f->edtNASCIMENTO->isEnabled());
}
