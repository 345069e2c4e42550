/*
 * Drives the branch and service registration forms through their own widgets and then checks the
 * table rows, the secrets store and the messages they leave. The tests open a form through abre,
 * change its controls and, where they store something, save through salva, whose text is empty
 * when the save is accepted and holds the message when it is refused. Seed rows and configuration
 * have to be in place before the form opens. Handlers tied to leaving a field are called by hand,
 * because setting text in code moves no focus.
 */
#include "PessoasTeste.h"
#include "common/RegistroTest.h"

#include "frame/config/Segredos.h"
#include "frame/controls/Edits.h"
#include "registers/pessoas/UnitRegFiliais.h"
#include "registers/pessoas/UnitRegServico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <memory>

namespace {

struct CadastrosTest : PessoasTeste
{
    // The tag picks the record: 2 and 501 open rows the tests inserted, -1 starts a new record,
    // and the default 0 serves tests that go on through the form's menu handlers.
    template <class F> std::unique_ptr<F> abre(int tag = 0) { return AbreTela<F>(tag); }
    QString salva(TFormReg &f) { return SalvaRegistro(f, mensagens); }
};

} // namespace

// Only the CT minimum is switched on, so the seeded 50, 10 and 5 come back as 0, 10 and 0 after a
// save in which no field was edited.
TEST_F(CadastrosTest, FilialZeraOsMinimosDesligadosAoSalvar)
{
    // All three minimums start above zero; otherwise a column that the save left alone could not
    // be told from one it had zeroed.
    SQL_Executa("INSERT INTO filiais (codigo, nome, cnpj, inscest, endereco, numero, bairro, cidade, cep, bancobol, "
                "valor_min_ch, valor_min_ct, valor_min_cr) VALUES (2, 'FILIAL DOIS', '11.222.333/0001-81', 'ISENTO', "
                "'RUA B', 10, 'CENTRO', 1, '01.001-000', 0, 50, 10, 5)");
    Config("AtAtivarValorMinCT", "TRUE");
    auto f = abre<TFormRegFiliais>(2);
    EXPECT_FALSE(f->edtVALOR_MIN_CH->isEnabled());
    EXPECT_EQ(f->edtVALOR_MIN_CH->Valor(), Currency()) << "a switched-off minimum shows 0";
    EXPECT_TRUE(f->edtVALOR_MIN_CT->isEnabled());
    EXPECT_EQ(f->pnlBanco->text(), " Nenhum");
    EXPECT_EQ(f->getInsc->text(), "ISENTO");
    EXPECT_EQ(salva(*f), "");
    TQuery q;
    q.SetSQL("SELECT valor_min_ch, valor_min_ct, valor_min_cr, bancobol, inscest FROM filiais WHERE codigo = 2");
    q.Open();
    EXPECT_EQ(q.FieldByName("valor_min_ch").AsCurrency(), Currency());
    // Currency counts in ten-thousandths here, so fromRaw(100000) is the seeded 10 and not 100000.
    EXPECT_EQ(q.FieldByName("valor_min_ct").AsCurrency(), Currency::fromRaw(100000));
    EXPECT_EQ(q.FieldByName("valor_min_cr").AsCurrency(), Currency());
    EXPECT_EQ(q.FieldByName("bancobol").AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("inscest").AsString().trimmed(), "ISENTO");
}

// The branch's CSC token and A3 PIN are typed masked and kept in the secrets
// store of that branch, never in the table.
TEST_F(CadastrosTest, FilialGuardaTokenEPinMascaradosNoArquivoDeSegredos)
{
    SQL_Executa("INSERT INTO filiais (codigo, nome, cnpj, inscest, endereco, numero, bairro, cidade, cep, bancobol) "
                "VALUES (2, 'FILIAL DOIS', '11.222.333/0001-81', 'ISENTO', 'RUA B', 10, 'CENTRO', 1, '01.001-000', 0)");
    {
        // The inner block destroys this form before the store is read, and the second block builds
        // a new one, so the PIN it shows has been loaded again and is not left over in a widget.
        auto f = abre<TFormRegFiliais>(2);
        EXPECT_EQ(f->segTokenNFCe->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f->segCertPin->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(f->segTokenNFCe->text().isEmpty());
        // The blanks around the token are deliberate: the stored value is expected without them.
        f->segTokenNFCe->setText(" CSC-DA-FILIAL-2 ");
        f->segCertPin->setText("4321");
        EXPECT_EQ(salva(*f), "");
    }
    EXPECT_EQ(LeSegredoFilial("TOKEN_NFCE", 2), "CSC-DA-FILIAL-2");
    EXPECT_EQ(LeSegredoFilial("CERT_PIN", 2), "4321");
    // The same name read for branch 1 must stay empty, which shows that the branch code is part of
    // the key.
    EXPECT_TRUE(LeSegredoFilial("TOKEN_NFCE", 1).isEmpty());
    TQuery q;
    q.SetSQL("SELECT token_nfce, cert_pin FROM filiais WHERE codigo = 2");
    q.Open();
    EXPECT_TRUE(q.FieldByName("token_nfce").IsNull());
    EXPECT_TRUE(q.FieldByName("cert_pin").IsNull());
    {
        auto f = abre<TFormRegFiliais>(2);
        EXPECT_EQ(f->segCertPin->text(), "4321");
        // text() returns the real content even in a password field, while displayText() is what
        // gets painted, so only the latter can prove the masking.
        EXPECT_FALSE(f->segCertPin->displayText().contains("4321"));
        // emptied: the secret goes
        f->segCertPin->clear();
        EXPECT_EQ(salva(*f), "");
    }
    EXPECT_TRUE(LeSegredoFilial("CERT_PIN", 2).isEmpty());
    // The secrets store is not the table, and the token is still in it at this point, as only the
    // PIN was emptied through the form. It is overwritten here so that it does not outlive the
    // test.
    GravaSegredoFilial("TOKEN_NFCE", 2, QString());
}

// NULL and unchecked look alike on screen but must stay apart in the table: a box is written only
// once its state has been changed.
TEST_F(CadastrosTest, FilialCaixasNulasFicamNulasAteOUsuarioMarcar)
{
    // an older branch row: MEI, AFV and block K never set
    SQL_Executa("INSERT INTO filiais (codigo, nome, cnpj, inscest, endereco, numero, bairro, cidade, cep, bancobol) "
                "VALUES (2, 'FILIAL DOIS', '11.222.333/0001-81', 'ISENTO', 'RUA B', 10, 'CENTRO', 1, '01.001-000', 0)");
    // The NULLs are set by an explicit UPDATE, so the test does not depend on column defaults. The
    // '1' in inativo is the contrast, a box that does hold a value.
    SQL_Executa("UPDATE filiais SET mei = NULL, expafv = NULL, blocok = NULL, inativo = '1' WHERE codigo = 2");
    // Runs a new query on each call and joins the four columns in a fixed order, spelling NULL
    // out, so that "NULL,NULL,NULL,1" tells a missing value from a stored 0.
    auto lidas = [] {
        TQuery q;
        q.SetSQL("SELECT mei, expafv, blocok, inativo FROM filiais WHERE codigo = 2");
        q.Open();
        QStringList v;
        for (const char *c : {"mei", "expafv", "blocok", "inativo"})
            v << (q.FieldByName(c).IsNull() ? QStringLiteral("NULL") : q.FieldByName(c).AsString().trimmed());
        return v.join(u',');
    };
    {
        auto f = abre<TFormRegFiliais>(2);
        // A NULL must load as plainly unchecked. With tristate on, the user could click a box into
        // a third, partial state.
        for (QCheckBox *c : {f->edtMEI, f->edtEXPAFV, f->edtBLOCOK}) {
            EXPECT_EQ(c->checkState(), Qt::Unchecked) << c->objectName().toStdString();
            EXPECT_FALSE(c->isTristate()) << c->objectName().toStdString();
        }
        EXPECT_TRUE(f->edtINATIVO->isChecked());
        // An unrelated field is edited, so this save has a change to write while the boxes stay
        // untouched.
        f->edtNOME->setText("FILIAL 2");
        EXPECT_EQ(salva(*f), "");
    }
    EXPECT_EQ(lidas(), "NULL,NULL,NULL,1") << "an untouched empty box writes nothing";
    {
        auto f = abre<TFormRegFiliais>(2);
        // One box goes from NULL to 1 and another from 1 to 0. The two left alone must still read
        // NULL, giving "1,NULL,NULL,0".
        f->edtMEI->setChecked(true);
        f->edtINATIVO->setChecked(false);
        EXPECT_EQ(salva(*f), "");
    }
    EXPECT_EQ(lidas(), "1,NULL,NULL,0") << "only the boxes the user changed are written";
}

// One form is saved three times with only the registration changed in between, so a refused save
// has to leave the other typed fields usable for the next attempt.
TEST_F(CadastrosTest, FilialExigeInscricaoValidaParaOEstado)
{
    auto f = abre<TFormRegFiliais>(-1);
    f->edtNOME->setText("FILIAL NOVA");
    f->edtCNPJ->setText("11.222.333/0001-81");
    f->edtENDERECO->setText("RUA C");
    f->edtNUMERO->setText("5");
    f->edtBAIRRO->setText("CENTRO");
    f->edtCep->setText("80.000-000");
    f->edtCidade->setText("2");
    f->edtCidadeExit();
    EXPECT_EQ(salva(*f), "Favor informar o campo \"Inscrição Estadual\".") << "a blank registration is a missing field";
    f->getInsc->setText("110.042.490.114");
    EXPECT_EQ(salva(*f), "Inscrição Estadual informada é inválida.");
    f->getInsc->setText("ISENTO");
    EXPECT_EQ(salva(*f), "");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM filiais WHERE nome = 'FILIAL NOVA' AND inscest = 'ISENTO'"), 1);
}

// Type, unit and situation are not entered anywhere in this test, so the expected "09", "SE" and
// "A" must be supplied by the form itself.
TEST_F(CadastrosTest, ServicoNovoGravaTiposFixosETempoVazioComoNulo)
{
    auto f = abre<TFormRegServico>(-1);
    EXPECT_TRUE(f->edtCOMISSIONADO->isChecked()) << "a new service is commissioned";
    f->edtNOME->setText("LAVAGEM");
    f->edtVENDA->SetValor(Currency::fromRaw(250000));
    f->boxTribSai->setCurrentIndex(1);
    EXPECT_EQ(salva(*f), "");
    TQuery q;
    q.SetSQL("SELECT tipo, un, situacao, icms_sai, comissionado, temposerv, temposerv2, useratu, venda FROM estoque "
             "WHERE nome = 'LAVAGEM'");
    q.Open();
    // ASSERT ends the test when no row was written; the field checks below need a current record.
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.FieldByName("tipo").AsString().trimmed(), "09");
    EXPECT_EQ(q.FieldByName("un").AsString().trimmed(), "SE");
    EXPECT_EQ(q.FieldByName("situacao").AsString().trimmed(), "A");
    EXPECT_EQ(q.FieldByName("icms_sai").AsString().trimmed(), "I");
    EXPECT_EQ(q.FieldByName("comissionado").AsString().trimmed(), "1");
    // A time left blank must be stored as NULL, not as midnight, which would be a real time value.
    EXPECT_TRUE(q.FieldByName("temposerv").IsNull());
    EXPECT_TRUE(q.FieldByName("temposerv2").IsNull());
    EXPECT_EQ(q.FieldByName("useratu").AsInteger(), 7);
    EXPECT_EQ(q.FieldByName("venda").AsCurrency(), Currency::fromRaw(250000));
}

TEST_F(CadastrosTest, ServicoTributadoPedeAliquotaComValorEGravaOTempo)
{
    Config("AtivaSeTempoTamanho", "TRUE");
    // Rate 2 exists but is worth 0. The service starts on it, and the first save is refused
    // although its code is valid; code 1, worth 5, lets the second save through.
    SQL_Executa("INSERT INTO aliquota (codigo, nome, valor) VALUES (1, 'ISS 5', 5), (2, 'ZERADA', 0)");
    SQL_Executa("INSERT INTO estoque (codigo, nome, tipo, un, icms_sai, aliquota, situacao) "
                "VALUES (501, 'BANHO', '09', 'SE', 'T', 2, 'A')");
    auto f = abre<TFormRegServico>(501);
    EXPECT_TRUE(f->edtALIQUOTA->isVisibleTo(f.get())) << "the rate shows for a taxed service";
    f->getTempoServ->setText("08:30");
    EXPECT_EQ(salva(*f), "Foi selecionado a opção de Tributação do ISS na Saída.\nNo entanto o código da alíquota a ser "
                         "tributado é 0 (zero).\nDeve ser informado um código de alíquota válido ao procedimento.");
    f->edtALIQUOTA->setText("1");
    f->edtAliquotaExit();
    f->boxTamServ->setCurrentIndex(2);
    EXPECT_EQ(salva(*f), "");
    TQuery q;
    q.SetSQL("SELECT aliquota, temposerv, tamserv FROM estoque WHERE codigo = 501");
    q.Open();
    EXPECT_EQ(q.FieldByName("aliquota").AsInteger(), 1);
    // Only 08:30 was typed, but the column holds a full timestamp. The date part is fixed at
    // 2000-01-01, and the comparison fails if another day is stored.
    EXPECT_EQ(q.FieldByName("temposerv").AsDateTime(), QDateTime(QDate(2000, 1, 1), QTime(8, 30)));
    EXPECT_EQ(q.FieldByName("tamserv").AsString().trimmed(), "M");
}

TEST_F(CadastrosTest, PesquisaDoServicoSoAchaServicos)
{
    SQL_Executa("INSERT INTO estoque (codigo, nome, tipo, un, situacao) VALUES (600, 'PARAFUSO', '01', 'UN', 'A'), "
                "(601, 'TOSA', '09', 'SE', 'A')");
    SQL_Executa("INSERT INTO subgrupo (codigo, nome) VALUES (3, 'ESTETICA')");
    auto f = abre<TFormRegServico>();
    QString codigo;
    // The lambda stands in for the text prompt and captures codigo by reference, so assigning the
    // variable decides what the next look-up receives.
    Dialogos::SetEntradaTexto([&](const QString &, const QString &, QString &v) { v = codigo; return true; });
    codigo = "600";
    EXPECT_THROW(f->mF2Click(), EAbort);
    EXPECT_EQ(dialogos.value(0), "Consulta") << "a product is not found: the look-up window opens";
    EXPECT_TRUE(f->cliDtSet().IsEmpty());
    codigo = "601";
    f->mF2Click();
    EXPECT_EQ(f->edtNOME->text(), "TOSA");
    // the subgroup look-up is not narrowed to services
    f->mF4Click();
    f->edtSUBGRUPO->setText("3");
    f->edtSubgrupoExit();
    EXPECT_EQ(f->pnlSubgrupo->text().trimmed(), "ESTETICA");
    // The installed lambda refers to a local variable, so it has to be removed before the test
    // returns, or a later prompt would use a dangling reference.
    Dialogos::SetEntradaTexto({});
}

TEST_F(CadastrosTest, ServicoDeixaAAlturaQueSobraAbaixoDosCampos)
{
    auto f = abre<TFormRegServico>();
    f->resize(f->width(), f->height() + 200);
    // Layout changes are delivered as events; without this call the heights could still be those
    // from before the extra 200 pixels.
    QCoreApplication::processEvents();
    EXPECT_LE(f->edtCODIGO->height(), f->edtNOME->height() + 6) << "the code panel keeps a line's height";
    f->mF5Click();
    f->boxTribSai->setCurrentIndex(0);
    QCoreApplication::processEvents();
    // isVisibleTo asks whether the panel would show if the form did, so the check does not depend
    // on the window being on screen.
    ASSERT_TRUE(f->pnlAliquota->isVisibleTo(f.get()));
    EXPECT_GE(f->pnlAliquota->width(), 40) << "the aliquot's value can be read";
}
