// The collection screens driven as a user would: the bank account register
// (days for the return of bank 104, the CNAB layout stored), the slips
// consult with its remittance and the withdrawal behind a supervisor, the
// register issuing slips for chosen receivables, the return screen.
#include "FinanceTest.h"
#include "common/Povoado.h"

#include "bank_slips/BolTitulo.h"
#include "finance/UnitFinancBolRetorno.h"
#include "finance/UnitFinancBoletoCobCon.h"
#include "finance/UnitFinancBoletoCobReg.h"
#include "finance/UnitFinancChBord.h"
#include "finance/UnitFinancChDev.h"
#include "finance/UnitFinancCob.h"
#include "finance/UnitRegAdmc.h"
#include "finance/UnitRegBanco.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/Dialogos.h"
#include "finance/rotinas/CobrancaBancaria.h"
#include "finance/rotinas/UnitBoleto.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/lookup/ModelosFrame.h"
#include "frame/messages/Mensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture for the collection screens. Povoa gives every test the same branch, city and client 10,
// and TearDown takes out the callbacks that the tests plug into the finance routines.
class TelasCobrancaTest : public Povoado<FinanceTest>
{
protected:
    void Povoa() override
    {
        // The lookup models are registered for the fixture as a whole, because several tests leave
        // a code field and expect the matching name to appear beside it.
        RegistraModelosDoFrame(dados());
        exec(QStringLiteral("INSERT INTO cidades (codigo, nome, uf) VALUES (1, 'FLORIANOPOLIS', 'SC')"));
        exec(QStringLiteral("UPDATE filiais SET nome = 'LOJA MATRIZ', fantasia = 'MATRIZ', cnpj = '11.222.333/0001-81', "
                            "endereco = 'AV BRASIL', numero = 100, bairro = 'CENTRO', cidade = 1, cep = '88010-000' WHERE codigo = 1"));
        clienteJoao();
        // Client 10 is tied to the city inserted above, so the city row has to exist first if the
        // address is to resolve to a name and state.
        exec(QStringLiteral("UPDATE cliente SET municipio = 1 WHERE codigo = 10"));
        // An empty handler replaces the step that takes the remittance folder, so generating a
        // file has no effect on the desktop of the machine running the tests.
        SetAbrePastaRemessa([](const QString &) {});
    }
    void TearDown() override
    {
        SetAbrePastaRemessa(nullptr);
        // One test installs a supervisor callback holding a reference to its own local string.
        // Clearing it here keeps a later test from calling into a variable that no longer exists.
        SetLiberacaoSupervisorFinanc(nullptr);
        FinanceTest::TearDown();
    }
    // Fills a new account but does not save it, so the caller can look at the fields, change them
    // and press F7 itself. An empty dias is for the banks where no return days are typed.
    void novaConta(TFormRegBanco &f, const QString &nbanco, const QString &dias)
    {
        // after a saved insert the register starts the next one itself
        if (f.Controle<QPushButton>("btnF5")->isEnabled()) {
            // A failed ASSERT in a helper ends only the helper. The calling test goes on, and its
            // own expectations would then fail as well.
            ASSERT_TRUE(f.FormKeyDown(Qt::Key_F5));
        }
        f.Controle<QLineEdit>("edtNOME")->setText(QStringLiteral("CONTA ") + nbanco);
        f.edtNBANCO->setText(nbanco);
        // setText does not move the focus, so the exit handler is called by hand. It decides which
        // extra fields the bank shows, and the days are typed only afterwards.
        f.edtNBANCOExit();
        f.edtDIASBAIXA->setText(dias);
    }
};

TEST_F(TelasCobrancaTest, BancosDiasDeDevolucaoECnab)
{
    TFormRegBanco f;
    f.show();
    // bank 104: the modality field says SIGCB, days must lie between 15 and 99
    novaConta(f, QStringLiteral("104"), QStringLiteral("14"));
    EXPECT_TRUE(f.edtDIASBAIXA->isVisible());
    EXPECT_FALSE(f.cbxCNAB->isVisible());
    EXPECT_EQ(f.lblINFOAUX->text(), QStringLiteral("Modalidade Conta:"));
    EXPECT_EQ(f.edtINFOAUX->text(), QStringLiteral("SIGCB"));
    // 14 is one below the lower limit. The refusal must come before anything is written, hence the
    // empty table checked after the message.
    f.FormKeyDown(Qt::Key_F7);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("O número de dias para devolução deve ser entre 15 e 99!"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM chpagb")), 0);
    // the days are required for bank 104
    f.edtDIASBAIXA->clear();
    f.FormKeyDown(Qt::Key_F7);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Favor informar o campo \"N° Dias Baixa\"."));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM chpagb")), 0);
    // 100 is one above the upper limit and 15 is the lower limit itself. A refused save leaves the
    // entry open, so the second pass corrects the same account and only 15 reaches the table.
    for (const char *dias : {"100", "15"}) {
        f.edtDIASBAIXA->setText(QString::fromLatin1(dias));
        f.FormKeyDown(Qt::Key_F7);
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT diasbaixa FROM chpagb WHERE nbanco = '104'")), 15);
    EXPECT_EQ(texto(QStringLiteral("SELECT infoaux FROM chpagb WHERE nbanco = '104'")), QStringLiteral("SIGCB"));

    // "240" chosen under bank 756, then the bank changed to 341: "400" stored
    novaConta(f, QStringLiteral("756"), QString());
    EXPECT_TRUE(f.cbxCNAB->isVisible());
    // Index 1 is the "240" entry, as the value stored for bank 756 further down confirms.
    f.cbxCNAB->setCurrentIndex(1);
    f.edtNBANCO->setText(QStringLiteral("341"));
    // Leaving the bank field a second time applies the rules of 341: the layout box is hidden, and
    // the 240 picked earlier must not be saved through a control the user can no longer see.
    f.edtNBANCOExit();
    EXPECT_FALSE(f.cbxCNAB->isVisible());
    f.FormKeyDown(Qt::Key_F7);
    EXPECT_EQ(texto(QStringLiteral("SELECT cnab FROM chpagb WHERE nbanco = '341'")), QStringLiteral("400"));
    // The counterpart of the case above: the same choice with the bank left at 756 is stored as
    // 240, so the 400 came from the change of bank.
    novaConta(f, QStringLiteral("756"), QString());
    f.cbxCNAB->setCurrentIndex(1);
    f.FormKeyDown(Qt::Key_F7);
    EXPECT_EQ(texto(QStringLiteral("SELECT cnab FROM chpagb WHERE nbanco = '756'")), QStringLiteral("240"));

    // bank 1: agreement and variation
    novaConta(f, QStringLiteral("1"), QString());
    // The auxiliary field is shared between banks: its label read "Modalidade Conta:" for 104 and
    // becomes "Convênio:" here, while the days give way to the variation.
    EXPECT_EQ(f.lblINFOAUX->text(), QStringLiteral("Convênio:"));
    EXPECT_TRUE(f.edtVARIACAO->isVisible());
    EXPECT_FALSE(f.edtDIASBAIXA->isVisible());
}

TEST_F(TelasCobrancaTest, RegistroEmiteBoletosEConsultaGeraERetiraRemessa)
{
    exec(QStringLiteral("INSERT INTO chpagb (codigo, nome, nbanco, agencia, dvagencia, conta, dvconta, cedente, carteira, cnab) "
                        "VALUES (1, 'ITAU', '341', '0057', '', '12345', '7', '123457', '109', '400')"));
    // Due ten days ahead, which lets the consult further down show that its period is applied to
    // the due date and not to today.
    const QDate vencto = QDate::currentDate().addDays(10);
    receber(1, QStringLiteral("NT-000101"), 10, vencto, R("150"));
    receber(2, QStringLiteral("NT-000102"), 10, vencto, R("60"));
    receber(3, QStringLiteral("CH-000103"), 10, vencto, R("60"));   // a cheque gets no slip
    {
        // The inner block destroys the register screen before the consult is opened, so the
        // consult can rely only on what was saved.
        TFormFinancBoletoCobReg r;
        r.show();
        r.edtBanco->setText(QStringLiteral("1"));
        r.edtBancoExit();
        EXPECT_EQ(r.lblNBanco->text(), QStringLiteral("341"));
        // The digits alone are enough to find the document: 101 brings NT-000101. The third pass
        // repeats the first and must be refused without adding a row.
        for (const char *n : {"101", "102", "101"}) {
            r.edtNumero->setText(QString::fromLatin1(n));
            r.btnIncluir->click();
        }
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro já lançado."));
        // Receivable 3 exists and is open, yet the register answers as if it did not, because its
        // document starts with CH.
        r.edtNumero->setText(QStringLiteral("103"));
        r.btnIncluir->click();
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
        // the slips' preview after the save is closed as soon as it shows
        QTimer::singleShot(0, [] {
            if (QWidget *w = QApplication::activeModalWidget()) w->close();
        });
        r.btnF7Click();
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recbo WHERE banco = 1 AND posicao = 'A'")), 2);
    // Issuing the slip changes the prefix of the receivable and keeps its number: NT-000101
    // becomes BO-000101.
    EXPECT_EQ(texto(QStringLiteral("SELECT docto FROM receber WHERE codigo = 1")), QStringLiteral("BO-000101"));

    TFormFinancBoletoCobCon c;
    c.show();
    c.edtDt1->SetData(vencto.addDays(-1));
    // The period ends on the due date itself, so finding both slips also shows that the upper
    // limit is included.
    c.edtDt2->SetData(vencto);
    c.btnPesquisarClick();
    ASSERT_EQ(c.tQry.RecordCount(), 2);
    // Emptied so that the next message read can only come from the remittance button.
    mensagens.limpa();
    c.btnRemessa->click();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Para gerar a remessa é obrigatório filtrar a consulta pelo Banco."));
    c.Comecar();
    // Filter 6 is the bank, the one the remittance demands, and the code typed next is that of the
    // account, 1, not the bank number 341.
    c.cbxFiltro->setCurrentIndex(6);
    c.edtCodigo->setText(QStringLiteral("1"));
    c.btnPesquisarClick();
    mensagens.respostas = {true};
    c.btnRemessa->click();
    // Only the beginning is compared, since the rest of the text after the line break is not fixed
    // by this test.
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("O arquivo foi gerado com sucesso.\r"))) << mensagens.ultimo().toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recbo WHERE remessa = 1")), 2);

    // the withdrawal: no supervisor, or a No to the confirmation, leaves it
    SetLiberacaoSupervisorFinanc([](const QString &) { return 0; });
    c.btnCancelaRemessa->click();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recbo WHERE remessa = 1")), 2);
    QString pedido;
    // This one grants the release and keeps the text it was shown, so the test can check that the
    // supervisor sees which remittance is being cancelled.
    SetLiberacaoSupervisorFinanc([&](const QString &m) { pedido = m; return 1; });
    mensagens.respostas = {false};
    c.btnCancelaRemessa->click();
    EXPECT_EQ(pedido, QStringLiteral("A REMESSA No.1 SERÁ CANCELADA. ESTA OPERAÇÃO É IRREVERSÍVEL."));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recbo WHERE remessa = 1")), 2);
    mensagens.respostas = {true};
    c.btnCancelaRemessa->click();
    // Withdrawing sets the number back to NULL, not to zero, on both slips.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM recbo WHERE remessa IS NULL")), 2);
}

TEST_F(TelasCobrancaTest, RetornoPedeOArquivo)
{
    TFormFinancBoletoRetorno f;
    f.show();
    // With the path still empty the button is refused with the name of the missing field, before
    // any question is asked.
    EXPECT_EQ(Recusa([&] { f.btnOkClick(); }), QStringLiteral("Favor informar o campo \"Informe o caminho do arquivo\"."));
    f.edtArquivo->setText(QStringLiteral(ORVAN_DADOS_TESTE "/retorno.bbt"));
    // The answer is No, so the confirmation has to be the last message: nothing may be reported
    // after it.
    mensagens.respostas = {false};
    f.btnOkClick();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Confirma baixa dos documentos?"));
}

TEST_F(TelasCobrancaTest, AdministradoraComDescricaoDaListaDoTef)
{
    exec(QStringLiteral("INSERT INTO sys_tefadmc (codigo, tefadm, administradora) VALUES (1, 'VISA', 'VISA CREDITO')"));
    cliente(50, QStringLiteral("REDE"));
    TFormRegAdmc f;
    f.show();
    ASSERT_TRUE(f.FormKeyDown(Qt::Key_F5));
    // single-branch firm: no branch field, branch 0
    EXPECT_FALSE(f.edtCodfil->isVisible());
    EXPECT_EQ(f.edtCodfil->text(), QStringLiteral("0"));
    EXPECT_TRUE(f.edtTefAdmExit() == false);   // empty description refused
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Preencha o campo descrição"));
    // The script must be in place before the field is entered, because entering opens the list as
    // a dialog. It picks the current row and is removed right after, so that later dialogs are not
    // answered by it.
    Dialogos::SetRoteiro([](QDialog &d) {
        if (auto *c = qobject_cast<TFormConsulta *>(&d)) c->Escolhe();
    });
    f.edtTefAdmEnter();
    Dialogos::SetRoteiro({});
    EXPECT_EQ(f.edtTefAdm->text(), QStringLiteral("VISA CREDITO"));
    EXPECT_TRUE(f.edtTefAdm->isReadOnly());
    // 50 is the client inserted at the start of the test, and the checks below find the saved row
    // through it.
    f.edtResp->setText(QStringLiteral("50"));
    f.edtNDias->setText(QStringLiteral("30"));
    f.edtTaxa->SetValor(R("2.5"));
    // The two rates differ on purpose: reading 3.8 back from taxap would fail if the fields were
    // swapped on saving.
    f.edtTaxaP->SetValor(R("3.8"));
    f.edtOp->setCurrentIndex(1);
    f.FormKeyDown(Qt::Key_F7);
    EXPECT_EQ(texto(QStringLiteral("SELECT nome FROM admc WHERE resp = 50")), QStringLiteral("VISA CREDITO"));
    EXPECT_EQ(texto(QStringLiteral("SELECT op FROM admc WHERE resp = 50")), QStringLiteral("D"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT codfil FROM admc WHERE resp = 50")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT ndias FROM admc WHERE resp = 50")), 30);
    EXPECT_EQ(moeda(QStringLiteral("SELECT taxap FROM admc WHERE resp = 50")), R("3.8"));
}

TEST_F(TelasCobrancaTest, ChequeDevolvidoEBordero)
{
    exec(QStringLiteral("INSERT INTO chpagb (codigo, nome, nbanco) VALUES (2, 'DEPOSITO', '341')"));
    // The counter row for cheque bordereaux. Seeded with 1, it leads to the number 1 that the
    // saved bordereau is expected to carry below.
    exec(QStringLiteral("INSERT INTO ultreg (tabela, codigo) VALUES ('BORDCH', 1)"));
    receber(1, QStringLiteral("CH-000101"), 10, QDate::currentDate().addDays(5), R("150"));
    // The second cheque is already settled, with nothing left open. It can still enter the
    // bordereau, and it must remain PG to the end of the test.
    receber(2, QStringLiteral("CH-000102"), 10, QDate::currentDate().addDays(5), R("80"), R("0"), QStringLiteral("PG"));
    // Each cheque also needs its detail row. Bordereau 0 stands for a cheque not yet placed in
    // one, and 'N' for one not returned.
    for (int c : {1, 2})
        exec(QStringLiteral("INSERT INTO chrec (codreceber, banco, agencia, conta, cpfcgc, devoluc, bordero) "
                            "VALUES (:c, 1, 12, '12345-6', '123', 'N', 0)"),
             {{QStringLiteral("c"), c}});
    {
        TFormFinancChBordReg b;
        b.show();
        b.edtBanco->setText(QStringLiteral("2"));
        b.edtBancoExit();
        EXPECT_EQ(b.lblBanco->text(), QStringLiteral("DEPOSITO"));
        for (const char *n : {"101", "102", "101"}) {
            b.edtNumero->setText(QString::fromLatin1(n));
            b.btnIncluir->click();
        }
        EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Cheque já informado."));
        // 150 + 80 = 230. The repeated 101 must not bring the total to 380.
        EXPECT_EQ(b.lblTotal->text(), QStringLiteral("230,00"));
        b.btnF7Click();
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM chrec WHERE bordero = 1")), 2);

    TFormFinancChBordCon c;
    c.show();
    c.edtDt1->SetData(QDate::currentDate().addDays(-1));
    c.edtDt2->SetData(QDate::currentDate());
    c.btnPesquisarClick();
    ASSERT_EQ(c.tQry.RecordCount(), 1);
    mensagens.respostas = {true};
    // Closing the bordereau settles the cheque that was open. From then on it is no longer open,
    // which is why the cancel that follows is refused.
    c.btnFecha->click();
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("PG"));
    c.btnCancela->click();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Disponível somente para borderôs em Aberto."));

    // the settled cheque comes back: reopened with its fee, the same one twice refused
    TFormFinancChDev d;
    d.show();
    // Both passes type exactly the same return. The first adds it to the list, the second must be
    // refused, and only then is the list saved.
    for (int vez = 0; vez < 2; ++vez) {
        d.edtNumero->setText(QStringLiteral("101"));
        d.edtNumeroExit();
        EXPECT_EQ(d.lblBordero->text(), QStringLiteral(" 0001 :: DEPOSITO"));
        d.edtTaxa->SetValor(R("10"));
        d.edtDevDt1->SetData(QDate::currentDate());
        mensagens.respostas = {true};
        d.btnIncluir->click();
    }
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro de cheque já lançado."));
    // a number not found after a found one adds nothing in its name
    d.edtNumero->setText(QStringLiteral("102"));
    d.edtNumeroExit();
    d.edtNumero->setText(QStringLiteral("999"));
    EXPECT_EQ(Recusa([&] { d.edtNumeroExit(); }), QStringLiteral("Registro não encontrado."));
    EXPECT_TRUE(d.lblValor->text().isEmpty());
    // The date is filled in again so that the number is the only thing wrong when the include is
    // tried.
    d.edtDevDt1->SetData(QDate::currentDate());
    EXPECT_EQ(Recusa([&] { d.btnIncluirClick(); }), QStringLiteral("Registro não encontrado."));
    d.btnF7Click();
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 2")), QStringLiteral("PG"));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM receber WHERE codigo = 1")), QStringLiteral("AB"));
    // 150 of the cheque plus the fee of 10. Had the duplicate been accepted, the fee would have
    // been at risk of counting twice.
    EXPECT_EQ(moeda(QStringLiteral("SELECT valorab FROM receber WHERE codigo = 1")), R("160"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT bordero FROM chrec WHERE codreceber = 1")), 1);   // it stays in its bordereau
}

TEST_F(TelasCobrancaTest, CobrancaCartasPedemClienteComDebito)
{
    // Ten days overdue, well inside the thirty-day period processed next, so exactly one record is
    // expected.
    receber(1, QStringLiteral("NT-000001"), 10, QDate::currentDate().addDays(-10), R("100"));
    {
        TFormFinancCobNovo n;
        n.show();
        n.edtDt1->SetData(QDate::currentDate().addDays(-30));
        n.edtDt2->SetData(QDate::currentDate());
        n.btnOkClick();
    }
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Processamento de cobrança concluído em 1 registro(s)."));
    TFormFinancCobEmissaoCarta c;
    c.show();
    c.edtCliente->setText(QStringLiteral("99"));
    EXPECT_EQ(Recusa([&] { c.btnIncluirClick(); }), QStringLiteral("Não foi encontrado débito em cobrança para o cliente informado."));
    // Zero asks for every client with a debt in collection. Here that is client 10 alone, so
    // adding 10 by its code afterwards is a duplicate.
    c.edtCliente->setText(QStringLiteral("0"));
    c.btnIncluirClick();
    ASSERT_EQ(c.Clientes().size(), 1);
    c.edtCliente->setText(QStringLiteral("10"));
    EXPECT_EQ(Recusa([&] { c.btnIncluirClick(); }), QStringLiteral("Cliente já informado."));
    EXPECT_EQ(Recusa([&] { c.btnOkClick(); }), QStringLiteral("Arquivo de configuração de carta não encontrado."));
    QString aberto;
    SetAbreCartasCobranca([&](const QString &a) { aberto = a; });
    c.edtArquivo->setText(QStringLiteral(ORVAN_DADOS_TESTE "/carta.rtf"));
    c.btnOkClick();
    // The callback refers to the local string above and TearDown does not reset this one, so it is
    // taken out before the test ends.
    SetAbreCartasCobranca(nullptr);
    EXPECT_TRUE(aberto.endsWith(QStringLiteral("cartas_cobranca.rtf")));
}

}  // namespace
