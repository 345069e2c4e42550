// The note consult: filters to conditions, the pop-up guard, the batch
// voiding, the cancellation routes and its two dialogs.
#include "TrocaNFeTeste.h"
#include "common/Povoado.h"

#include "fiscal/UnitFisco_NfCCe.h"
#include "fiscal/UnitFisco_NfCon.h"
#include "fiscal/UnitFisco_NfDtSaida.h"

#include "fiscal/AcoesNFe.h"
#include "frame/app/Acoes.h"
#include "frame/app/FormPrin.h"
#include "frame/controls/Edits.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

// Adds three notes to the fixture's two. Mind the two numberings: nf() and regs() take the note's
// code, while numeros() and vaiPara() work with its number. Codes 1 to 5 are numbers 123, 124,
// 125, 50 and 126. Their states are authorised, never processed, rejected, paper note of model 01,
// and cancelled.
class ConsultaNFeTeste : public Povoado<TrocaNFeTeste>
{
protected:
    void Povoa() override
    {
        nota(3, 125, chave(125), "R");
        nota(4, 50, QString(), nullptr);
        // Becomes the one note that is not an NF-e, with its own total and nature so that the
        // value and nature filters can tell it apart.
        exec("UPDATE fc_nf SET modelo = '01', totnf = 90, natureza = 'REMESSA' WHERE codigo = 4");
        nota(5, 126, chave(126), "C");
        // nota() saves notes with posicao F, so the cancelled position has to be set here to agree
        // with the status.
        exec("UPDATE fc_nf SET posicao = 'C', totnf = 300 WHERE codigo = 5");
        exec("INSERT INTO cliente (codigo, nome) VALUES (11, 'OUTRO CLIENTE')");
        exec("UPDATE fc_nf SET resp = 11 WHERE codigo = 3");
        // one note in two manifests is listed once
        exec("INSERT INTO fc_mdfe_nfs (codmdfe, codnf) VALUES (1, 1), (2, 1)");
        // Replaces the connection check, so the tests do not depend on the network of the machine
        // they run on.
        TFormFisco_NfCon::SetVerificaInternet([] { return true; });
        mensagens.limpa();
    }
    void TearDown() override
    {
        TFormFisco_NfCon::SetVerificaInternet(nullptr);
        TrocaNFeTeste::TearDown();
    }
    // Covers December 2026, the month of emissao(), so no note falls outside the period.
    void periodo(TFormFisco_NfCon &f)
    {
        f.edtDt1->SetData(QDate(2026, 12, 1));
        f.edtDt2->SetData(QDate(2026, 12, 31));
    }
    // Walks the whole result in the order of the query, so comparing with a list checks the order
    // and repeated rows as well. It goes back to the first record because the actions of the form
    // work on the current one.
    static QList<int> numeros(TFormFisco_NfCon &f)
    {
        QList<int> r;
        for (f.tQry.First(); !f.tQry.Eof(); f.tQry.Next()) r << f.tQry.FieldByName(QStringLiteral("numeroNf")).AsInteger();
        f.tQry.First();
        return r;
    }
    // Makes the note the current record, on which the form's actions then work. A failed ASSERT
    // ends this helper but not the test that called it.
    static void vaiPara(TFormFisco_NfCon &f, int numero)
    {
        ASSERT_TRUE(f.tQry.Locate(QStringLiteral("numeroNf"), numero));
    }
};

// Each row gives the filter, position and status indexes, the code typed, the value range and the
// numbers expected. With the range 100 to 200, the three notes of 150 pass while 50 (total 90) and
// 126 (total 300) drop out. Status 5 finds notes without a status, which includes the paper note.
// The unfiltered row also proves that note 123, linked to two manifests, comes once.
TEST_F(ConsultaNFeTeste, FiltrosViramCondicoes)
{
    TFormFisco_NfCon f;
    periodo(f);
    const struct
    {
        int filtro, posicao, situacao;
        const char *codigo;
        int v1, v2;
        QList<int> esperado;
    } casos[] = {
        {0, 0, 0, "", 0, 0, {50, 123, 124, 125, 126}},
        {1, 0, 0, "124", 0, 0, {124}},
        {2, 0, 0, "11", 0, 0, {125}},
        {4, 0, 0, "", 100, 200, {123, 124, 125}},
        {0, 1, 0, "", 0, 0, {50, 123, 124, 125}},
        {0, 2, 0, "", 0, 0, {126}},
        {0, 0, 1, "", 0, 0, {123}},
        {0, 0, 4, "", 0, 0, {125}},
        {0, 0, 5, "", 0, 0, {50, 124}},
    };
    for (const auto &c : casos) {
        // Starts the form over, so that nothing of the previous row's filter carries into this
        // one.
        f.Comecar();
        f.boxFiltro->setCurrentIndex(c.filtro);
        f.boxFiltroClick();
        f.boxPosicao->setCurrentIndex(c.posicao);
        f.boxSituacao->setCurrentIndex(c.situacao);
        f.edtCodigo->setText(QString::fromLatin1(c.codigo));
        f.edtV1->SetValor(Currency(c.v1));
        f.edtV2->SetValor(Currency(c.v2));
        f.btnPesquisarClick();
        EXPECT_EQ(numeros(f), c.esperado) << c.filtro << " " << c.posicao << " " << c.situacao;
    }
    f.Comecar();
    f.boxFiltro->setCurrentIndex(5);
    f.boxFiltroClick();
    // Part of the word in lower case is enough to find REMESSA, and the report title repeats the
    // text as typed.
    f.edtNatureza->setText(QStringLiteral("remes"));
    f.btnPesquisarClick();
    EXPECT_EQ(numeros(f), QList<int>{50});
    EXPECT_TRUE(f.TituloRelatorio().endsWith(QStringLiteral("Filtro: Nat. de Operação - remes")));
}

// Each refusal builds on the fields left by the one before, so the order of the steps matters. A
// refused search raises EAbort after showing its message.
TEST_F(ConsultaNFeTeste, RecusasDoFiltro)
{
    TFormFisco_NfCon f;
    periodo(f);
    f.boxFiltro->setCurrentIndex(3);
    f.boxFiltroClick();
    // Only the final value is filled in, so the search must ask for the initial one.
    f.edtV2->SetValor(Currency(100));
    EXPECT_THROW(f.btnPesquisarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Favor informar o campo \"Faixa de Valor Inicial\"."));
    f.edtV1->SetValor(Currency(200));
    EXPECT_THROW(f.btnPesquisarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Faixa de valor inicial não pode ser maior que final."));
    // The value range is still inverted, 200 to 100, but the message is about the dates: they are
    // checked first.
    f.edtDt1->SetData(QDate(2027, 1, 1));
    EXPECT_THROW(f.btnPesquisarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data inicial não pode ser maior que final."));

    // without the wholesale module there is no salesperson filter, however often chosen
    for (int i = 0; i < 3; ++i) f.boxFiltroClick();
    // Six entries are indexes 0 to 5; the salesperson filter would be index 6. Repeated clicks
    // must not add it or change the count.
    EXPECT_EQ(f.boxFiltro->count(), 6);
    f.boxFiltro->setCurrentIndex(0);
    f.boxFiltroClick();
    // A valid period with no notes in it. An empty result is also refused with a message, and the
    // form must not stay in its result state.
    f.edtDt1->SetData(QDate(2025, 1, 1));
    f.edtDt2->SetData(QDate(2025, 1, 31));
    EXPECT_THROW(f.btnPesquisarClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
    EXPECT_FALSE(f.EmResultado());
}

// Three notes cover the three outcomes: 50 is model 01 and gets no menu at all, 126 is cancelled
// and gets the menu without the correction letter, and 123 gets both.
TEST_F(ConsultaNFeTeste, MenuDaNFeSoParaModelo55ECartaSoParaNotaFechada)
{
    TFormFisco_NfCon f;
    periodo(f);
    f.btnPesquisarClick();
    vaiPara(f, 50);
    EXPECT_FALSE(f.popupOpPopup());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Disponível somente para documentos Modelo \"55\" (NF-e)."));
    vaiPara(f, 126);
    EXPECT_TRUE(f.popupOpPopup());
    EXPECT_FALSE(f.mCCe->isVisible());
    vaiPara(f, 123);
    EXPECT_TRUE(f.popupOpPopup());
    EXPECT_TRUE(f.mCCe->isVisible());
}

// The exit date is a CASE expression, text on SQLite: shown as the issue date is.
TEST_F(ConsultaNFeTeste, DatasDaListaEmDiaMesAno)
{
    // Written as raw text, in the form SQLite stores, so the test shows that the list formats it
    // rather than printing it as it stands.
    exec("UPDATE fc_nf SET dtsaida = '2026-12-09 14:30:00' WHERE codigo = 3");
    TFormFisco_NfCon f;
    periodo(f);
    f.btnPesquisarClick();
    ASSERT_TRUE(f.tQry.Locate(QStringLiteral("codigo"), 3));
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("dtSaida")).DisplayLabel(), QStringLiteral("Saída"));
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("dtSaida")).DisplayText(), QStringLiteral("09/12/2026 14:30:00"));
    const QString emissao = f.tQry.FieldByName(QStringLiteral("emissao")).DisplayText();
    // The time part is optional in the pattern: what is checked is the order day, month, year.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/12/2026( \\d\\d:\\d\\d:\\d\\d)?$")).match(emissao).hasMatch())
        << emissao.toStdString();
}

TEST_F(ConsultaNFeTeste, InutilizacaoEmLoteSoNFePendentes)
{
    // One rule answers the requests of both notes voided below, one after the other.
    servico->responde(QStringLiteral("-ped-inu.txt"),
                      {{QStringLiteral("-inu.xml"), "<retInutNFe><infInut><cStat>102</cStat><xMotivo>Homologado</xMotivo>"
                                                    "</infInut></retInutNFe>"}});
    TFormFisco_NfCon f;
    periodo(f);
    f.btnPesquisarClick();
    // Works on the notes the search has just listed, so the search has to come first.
    f.ToolButton8Click();
    // never processed and rejected NF-e are voided; authorised, cancelled and other models stay
    EXPECT_EQ(nf("nfe_sit", 2), QStringLiteral("I"));
    EXPECT_EQ(nf("nfe_sit", 3), QStringLiteral("I"));
    EXPECT_EQ(nf("nfe_sit", 1), QStringLiteral("A"));
    EXPECT_EQ(nf("nfe_sit", 5), QStringLiteral("C"));
    // The paper note has no status either, like the pending note 124, so it is its model that
    // keeps it out of the batch.
    EXPECT_EQ(nf("nfe_sit", 4), QString());
    EXPECT_EQ(nf("posicao", 4), QStringLiteral("F"));

    // From here on the connection check fails, and the batch must stop with a message before doing
    // anything else.
    TFormFisco_NfCon::SetVerificaInternet([] { return false; });
    EXPECT_THROW(f.ToolButton8Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Sem conexão com Internet."));
}

// One click handler takes four routes, depending on the current note: refusal if already
// cancelled, local cancellation for a paper note, voiding for an NF-e without key, and the cancel
// event for one with key.
TEST_F(ConsultaNFeTeste, CancelamentoSegueOModeloEAChave)
{
    TFormFisco_NfCon f;
    periodo(f);
    f.btnPesquisarClick();
    vaiPara(f, 126);
    EXPECT_THROW(f.mCancelClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Nota Fiscal já cancelada."));

    // a paper note is cancelled here with its ledger row
    vaiPara(f, 50);
    // No answer is registered at this point, so this route has to finish without any exchange with
    // UniNFe.
    f.mCancelClick();
    EXPECT_EQ(nf("posicao", 4), QStringLiteral("C"));
    EXPECT_EQ(regs(4), QStringLiteral("C"));

    // an NF-e without key is voided
    servico->responde(QStringLiteral("-ped-inu.txt"),
                      {{QStringLiteral("-inu.xml"), "<retInutNFe><infInut><cStat>102</cStat></infInut></retInutNFe>"}});
    // Supplies the text for the prompt in advance, because the click does not return until the
    // whole route has run.
    responderPrompt(QStringLiteral("numero nao utilizado"));
    vaiPara(f, 124);
    f.mCancelClick();
    EXPECT_EQ(nf("nfe_sit", 2), QStringLiteral("I"));

    // an NF-e with key goes through the cancel event
    servico->responde(chave(123) + QStringLiteral("-env-canc.xml"),
                      {{chave(123) + QStringLiteral("-ret-env-canc.xml"), "<retEnvEvento><cStat>128</cStat></retEnvEvento>"}});
    situacao(chave(123), "101", "Cancelamento de NF-e homologado");
    vaiPara(f, 123);
    // Says yes to the one confirmation expected, whose text is checked after the click.
    mensagens.respostas = {true};
    f.mCancelClick();
    EXPECT_TRUE(mensagens.textos().contains(QStringLiteral("O Registro de Nota Fiscal deve ser cancelado junto a SEFAZ.\nDeseja prosseguir?")));
    EXPECT_TRUE(servico->recebeu(chave(123) + QStringLiteral("-env-canc.xml")));
    EXPECT_EQ(nf("nfe_sit", 1), QStringLiteral("C"));
}

// The limit includes the time of day: issued at 10:15, the note refuses 10:14 on the same day and
// accepts 10:15 exactly, although the message shows just the date.
TEST_F(ConsultaNFeTeste, DataDeSaidaNaoAntesDaEmissao)
{
    TFormFisco_NfDtSaida d;
    // The tag carries the code of the note the dialog will change.
    d.SetTag(1);
    d.Emissao = emissao();
    d.edtDt->SetData(QDate(2026, 12, 30));
    d.edtHora->setText(QStringLiteral("10:14"));
    d.setPergunta(QString());
    EXPECT_THROW(d.btnOkClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data de Saída não pode ser inferior a Emissão (30/12/2026)."));
    // The refusal must come before the update, so the column is still empty.
    EXPECT_EQ(texto(QStringLiteral("SELECT dtsaida FROM fc_nf WHERE codigo = 1")), QString());
    d.edtHora->setText(QStringLiteral("10:15"));
    d.btnOkClick();
    // Sixteen characters cover the date, hour and minute and leave out the seconds.
    EXPECT_EQ(texto(QStringLiteral("SELECT dtsaida FROM fc_nf WHERE codigo = 1")).left(16), QStringLiteral("30/12/2026 10:15"));
}

// With letters of lots 3 and 7 on file, the dialog opens with the text of lot 7, its outer blanks
// trimmed.
TEST_F(ConsultaNFeTeste, DialogoDaCartaTrazAUltimaEEnvia)
{
    exec("INSERT INTO fc_cce (codnf, lote, tpamb, dhevento, xcorrecao, nprot, coduser) VALUES "
         "(1, 3, '2', '2026-12-30 11:00:00', 'Texto da carta antiga', '1', 1), (1, 7, '2', '2026-12-30 12:00:00', "
         "' Texto da carta mais recente ', '2', 1)");
    TFormFisco_NfCCe d;
    d.SetTag(1);
    d.show();
    EXPECT_EQ(d.edtXCorrecao->toPlainText(), QStringLiteral("Texto da carta mais recente"));
    EXPECT_EQ(d.edtChaveNfe->text(), chave(123));
    // The 03 is the sequence of the letter for this note, the third after the two inserted above;
    // it does not follow the lot, which was 7. The answer holds two cStat tags, 128 for the batch
    // and 135 for the event inside it.
    servico->responde(chave(123) + QStringLiteral("03-env-cce.txt"),
                      {{chave(123) + QStringLiteral("03-ret-env-cce.xml"),
                        "<r><cStat>128</cStat><xMotivo>ok</xMotivo><infEvento><cStat>135</cStat><xMotivo>Registrado</xMotivo>"
                        "<nProt>3</nProt></infEvento></r>"}});
    d.edtXCorrecao->setPlainText(QStringLiteral("Correcao do peso liquido para 10 kg"));
    d.setPergunta(QString());
    d.btnOkClick();
    EXPECT_TRUE(d.Concluido());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído com sucesso."));
    // Finds the new letter by the protocol in the answer, which proves that both the protocol and
    // the edited text were saved.
    EXPECT_EQ(texto(QStringLiteral("SELECT xcorrecao FROM fc_cce WHERE nprot = '3'")), QStringLiteral("Correcao do peso liquido para 10 kg"));
}

TEST_F(ConsultaNFeTeste, VendedorComModuloAtacado)
{
    // Set before the form is created, since the seventh filter entry is checked before any click.
    Config(QStringLiteral("MODATACADO"), QStringLiteral("TRUE"));
    exec("INSERT INTO at_funario (codigo, nome) VALUES (7, 'VENDEDOR SETE')");
    exec("INSERT INTO at_pedido (codigo, funario) VALUES (900, 7), (901, 7)");
    // one note invoicing two orders
    exec("INSERT INTO fc_nfref (codnf, codvnd, tipo) VALUES (1, 900, 'V'), (1, 901, 'V')");
    TFormFisco_NfCon f;
    periodo(f);
    EXPECT_EQ(f.boxFiltro->count(), 7);
    f.btnPesquisarClick();
    // Notes without an order stay in the list, and note 123 is not repeated for its two orders.
    EXPECT_EQ(numeros(f), (QList<int>{50, 123, 124, 125, 126}));
    vaiPara(f, 123);
    // Code and name are joined by a dot, and the salesperson shared by both orders appears once.
    EXPECT_EQ(f.tQry.FieldByName(QStringLiteral("Vendedor")).AsString().trimmed(), QStringLiteral("7.VENDEDOR SETE"));
    f.Comecar();
    f.boxFiltro->setCurrentIndex(6);
    f.boxFiltroClick();
    f.edtCodigo->setText(QStringLiteral("7"));
    f.btnPesquisarClick();
    EXPECT_EQ(numeros(f), QList<int>{123});
}

// Opens the form by the path a user takes: registered action, menu, modal dialog. The action
// registry is shared by the whole program, so it is emptied before and after.
TEST_F(ConsultaNFeTeste, AbertaPeloMenuFiscal)
{
    RegistroAcoes::instancia().limpa();
    TFormPrin prin;
    // The actions must be registered before the menu is built from them.
    RegistraAcoesNFe();
    prin.MontaMenu();
    prin.AtuDisposicaoMenu();
    ASSERT_NE(prin.Acao(QStringLiteral("nFisNF")), nullptr);
    EXPECT_EQ(QString(RegistroAcoes::instancia().busca(QStringLiteral("nFisNF"))->caption).remove(u'&'), QStringLiteral("Nota Fiscal"));
    QString titulo;
    int linhas = 0;
    // The script acts on the dialog while ExecutaAcao is still running, and its close() is what
    // lets that call return. Title and row count are copied out because the form cannot be read
    // afterwards.
    Dialogos::SetRoteiro([&](QDialog &d) {
        auto *f = qobject_cast<TFormFisco_NfCon *>(&d);
        ASSERT_NE(f, nullptr);
        titulo = f->windowTitle();
        f->edtDt1->SetData(QDate(2026, 12, 1));
        f->edtDt2->SetData(QDate(2026, 12, 31));
        f->btnPesquisar->click();
        linhas = f->tQry.RecordCount();
        f->close();
    });
    EXPECT_TRUE(prin.ExecutaAcao(QStringLiteral("nFisNF")));
    // The script refers to local variables of this test, so it must not stay installed after them.
    Dialogos::SetRoteiro({});
    EXPECT_EQ(titulo, QStringLiteral("Notas Fiscais"));
    EXPECT_EQ(linhas, 5);
    RegistroAcoes::instancia().limpa();
}

// "Incluir" starts a fresh sale document only in wholesale with stock by
// location that asks for the stock to lower; sales installs the reset.
TEST_F(ConsultaNFeTeste, IncluirReiniciaAVendaSoNoAtacadoComBaixaPorLocal)
{
    // Counts the calls of the reset. The four cases switch off one condition at a time; in the
    // last one, lower-case true does not count as on, so that setting is compared with regard to
    // case.
    int reinicios = 0;
    TFormFisco_NfCon::SetNovaVenda([&] { ++reinicios; });
    QStringList abertas;
    Dialogos::SetRoteiro([&](QDialog &d) {
        abertas << d.objectName();
        // Closes the register as soon as its name is noted, or the click would wait for a user.
        d.reject();
    });
    const struct { const char *atacado, *local, *baixa; int reinicios; } casos[] = {
        {"TRUE", "TRUE", "TRUE", 1}, {"FALSE", "TRUE", "TRUE", 0}, {"TRUE", "FALSE", "TRUE", 0}, {"TRUE", "TRUE", "true", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.atacado << c.local << c.baixa);
        Config(QStringLiteral("MODATACADO"), QString::fromLatin1(c.atacado));
        Config(QStringLiteral("EST_QUANTLOC"), QString::fromLatin1(c.local));
        Config(QStringLiteral("AtPedirEstoqueDeBaixa"), QString::fromLatin1(c.baixa));
        reinicios = 0;
        abertas.clear();
        TFormFisco_NfCon f;
        f.btnF5Click();
        EXPECT_EQ(reinicios, c.reinicios);
        EXPECT_EQ(abertas.size(), 1) << "the note register opens in every case";
    }
    // without sales the reset cannot run: the register is not opened half-ready
    TFormFisco_NfCon::SetNovaVenda(nullptr);
    // All three settings are on again, so the reset is required while none is installed. The click
    // must abort before the register opens, which the empty list confirms.
    abertas.clear();
    Config(QStringLiteral("MODATACADO"), QStringLiteral("TRUE"));
    Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
    Config(QStringLiteral("AtPedirEstoqueDeBaixa"), QStringLiteral("TRUE"));
    TFormFisco_NfCon f;
    EXPECT_THROW(f.btnF5Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Função indisponível neste momento."));
    EXPECT_TRUE(abertas.isEmpty());
    Dialogos::SetRoteiro({});
}
