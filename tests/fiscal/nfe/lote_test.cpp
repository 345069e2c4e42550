#include "NFeTxtTeste.h"
#include "common/PastasNFe.h"
#include "common/Povoado.h"

#include "fiscal/AcoesFiscal.h"
#include "fiscal/nfe/AmbienteNFe.h"
#include "fiscal/nfe/ServicosNFe.h"
#include "fiscal/UnitFisco_NfeEnviaLote1.h"

#include "frame/app/Acoes.h"
#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "frame/forms/Dialogos.h"
#include "frame/forms/Escolhas.h"
#include "frame/messages/Mensagens.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

// Each test starts with the form open, no period typed and an empty message log.
class LoteNFe : public Povoado<NFeTxtTeste>
{
protected:
    void Povoa() override
    {
        // listed: 1 and 7 (the last day, late in the day); the others fail one condition each
        struct Nota { int codigo; QMap<QString, QVariant> v; };
        const QList<Nota> notas = {
            {1, {}},
            {2, {{"nfe_sit", "A"}}},
            {3, {{"modelo", "65"}}},
            {4, {{"posicao", "C"}}},
            {5, {{"codfil", 2}}},
            {6, {{"emissao", QDateTime(QDate(2026, 4, 1), QTime(0, 0))}}},
            {7, {{"nfe_sit", QVariant()}, {"emissao", QDateTime(QDate(2026, 3, 10), QTime(23, 0))}}},
        };
        for (const Nota &n : notas) {
            nota(n.codigo, n.v);
            // A total above one thousand lets the listing test check both separators, 1234.5 being
            // shown as "1.234,50".
            if (n.codigo == 7)
                item(n.codigo, 1, 1, "5102", "000", {{"unitario", 1234.5}, {"bicms", 1234.5}});
            else
                item(n.codigo, 1, 1, "5102", "000");
            totaliza(n.codigo);
        }
        // Notes 3 to 6 get a blank status so that it is not what keeps them out of the list. Note
        // 1 is left with an empty string and note 7 with NULL, and both must count as not sent.
        exec("UPDATE fc_nf SET nfe_sit = '' WHERE codigo <> 2 AND codigo <> 7");
        form = std::make_unique<TFormFisco_NfeEnviaLote1>();
        form->show();
        // Cleared last, so that a test sees only the messages it causes itself.
        mensagens.limpa();
    }
    void TearDown() override
    {
        form.reset();
        Dialogos::SetEntradaTexto(nullptr);
        SetIniciadorProgramaNFe(nullptr);
        SetEsperaMaximaNFe(0);
        NFeTxtTeste::TearDown();
    }
    // The default period ends on the day of note 7, so a plain lista() yields rows 1 and 7 in that
    // order.
    void lista(const QDate &d1 = QDate(2026, 3, 1), const QDate &d2 = QDate(2026, 3, 10))
    {
        form->edtDt1->SetData(d1);
        form->edtDt2->SetData(d2);
        form->btnListar->click();
    }
    QStringList coluna(int c) const
    {
        QStringList r;
        // Row 0 is the heading, so the data starts at 1 and RowCount() is one more than the number
        // of notes.
        for (int l = 1; l < form->grid->RowCount(); ++l) r << form->grid->Cells(c, l);
        return r;
    }
    void ok() { form->Controle<QPushButton>(QStringLiteral("btnOK"))->click(); }
    void uninfe()
    {
        PastasNFe(pasta());
        // Nobody answers requests in this fixture, so the short limit keeps the send test from
        // waiting long.
        SetEsperaMaximaNFe(200);
    }

    std::unique_ptr<TFormFisco_NfeEnviaLote1> form;
};

TEST_F(LoteNFe, ListaAsNotasNaoEnviadasDoPeriodoEApagaLinhas)
{
    // The checks run in order: missing date, reversed dates, then a valid period with no notes,
    // which must leave the grid empty.
    form->btnListar->click();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Favor informar o campo \"Data Inicial\"."));
    lista(QDate(2026, 3, 10), QDate(2026, 3, 1));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Data inicial não pode ser maior que final."));
    lista(QDate(2026, 5, 1), QDate(2026, 5, 31));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro não encontrado."));
    EXPECT_TRUE(form->grid->Vazia());

    lista();
    EXPECT_EQ(coluna(TFormFisco_NfeEnviaLote1::ColCodigo), (QStringList{"1", "7"}));
    EXPECT_EQ(coluna(TFormFisco_NfeEnviaLote1::ColNumero), (QStringList{"1001", "1007"}));
    EXPECT_EQ(coluna(TFormFisco_NfeEnviaLote1::ColCliente).value(0), QStringLiteral("10.PAPELARIA CENTRAL LTDA"));
    // Issued at 23:00 on the final date, this note appears only if the period covers the whole
    // last day. The cell drops the time.
    EXPECT_EQ(coluna(TFormFisco_NfeEnviaLote1::ColEmissao).value(1), QStringLiteral("10/03/2026"));
    EXPECT_EQ(coluna(TFormFisco_NfeEnviaLote1::ColTotal).value(1), QStringLiteral("1.234,50"));
    EXPECT_EQ(form->edtNRegs->text(), QStringLiteral("Total de 2 Registro(s) "));

    // Answering no keeps both notes, so RowCount() stays at 3 with the heading. Answering yes
    // removes the row of note 1 and the counter follows.
    mensagens.respostas = {false};
    form->btnF3->click();
    EXPECT_EQ(form->grid->RowCount(), 3);
    mensagens.respostas = {true};
    form->btnF3->click();
    EXPECT_EQ(coluna(TFormFisco_NfeEnviaLote1::ColCodigo), QStringList{"7"});
    EXPECT_EQ(form->edtNRegs->text(), QStringLiteral("Total de 1 Registro(s) "));
}

TEST_F(LoteNFe, SoftwareGovernamentalGravaUmArquivoPorNotaNaPastaEscolhida)
{
    // Option 0 is the variant without the DANFE preview button; the send test below finds that
    // button visible without setting an option.
    form->SetOpcao(0);
    EXPECT_TRUE(form->btnVisualizaDanfe->isHidden());
    // With no rows the run stops before a folder is asked for.
    ok();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro de Nota Fiscal não informado."));
    lista();

    QString resposta;
    QString titulo, rotulo;
    // Stands in for the text prompt. It reads resposta by reference, so assigning a new value
    // changes the next answer, and an empty one acts as a cancelled prompt.
    Dialogos::SetEntradaTexto([&](const QString &t, const QString &r, QString &v) {
        titulo = t;
        rotulo = r;
        v = resposta;
        return !resposta.isEmpty();
    });
    ok();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Diretório não informado ou inválido."));
    EXPECT_EQ(titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(rotulo, QStringLiteral("Informe o diretório para armazenamento dos arquivos: "));
    // A folder that does not exist gets a message of its own, different from that of a cancelled
    // prompt.
    resposta = pasta() + QStringLiteral("/nao_existe");
    ok();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Diretório informado é inválido."));

    QDir(pasta()).mkpath(QStringLiteral("governo"));
    resposta = pasta() + QStringLiteral("/governo");
    NFeTxtEstado().GerarParaEmissorGoverno = true;  // the batch always writes for UniNFe's layout
    ok();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    EXPECT_EQ(coluna(TFormFisco_NfeEnviaLote1::ColStatus), (QStringList{"OK", "OK"}));
    // The names come from the note's code padded to six digits, 1 giving nfe000001, and not from
    // its number 1001.
    for (const char *f : {"nfe000001.txt", "nfe000007.txt"}) {
        const QStringList l = linhas(resposta + QLatin1Char('/') + QString::fromLatin1(f));
        ASSERT_FALSE(l.isEmpty()) << f;
        EXPECT_TRUE(l.value(2).endsWith(QStringLiteral("|0|0|9.5|||"))) << l.value(2).toStdString();
    }
    // The run leaves the shared flag switched off, although it was on when OK was pressed.
    EXPECT_FALSE(NFeTxtEstado().GerarParaEmissorGoverno);
    EXPECT_TRUE(form->ProgressBar->isHidden());
}

TEST_F(LoteNFe, EnvioUniNFeNaoReenviaAsNotasJaConfirmadas)
{
    uninfe();
    lista();
    // Marks row 1 as already confirmed. The run must skip it, which shows below in the missing
    // nfe000001.txt.
    form->grid->SetCells(TFormFisco_NfeEnviaLote1::ColStatus, 1, QStringLiteral("OK"));
    ok();
    // UniNFe never answers here: the second note is marked and the pass ends
    EXPECT_EQ(coluna(TFormFisco_NfeEnviaLote1::ColStatus), (QStringList{"OK", "No"}));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Concluído."));
    EXPECT_FALSE(QFileInfo::exists(DiretorioTemp() + QStringLiteral("/nfe000001.txt")));
    // The request for note 7 got no answer and must not stay behind in the outgoing folder.
    EXPECT_EQ(QDir(pasta() + QStringLiteral("/envio")).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(AmbienteNFe().ImpressoraDanfe.isEmpty());
    EXPECT_FALSE(form->btnVisualizaDanfe->isHidden());
}

TEST_F(LoteNFe, DanfeDasNotasConfirmadas)
{
    uninfe();
    const QString chave1 = QStringLiteral("35260311222333000181550010000010011000000011");
    const QString chave7 = QStringLiteral("35260311222333000181550010000010071000000071");
    exec("UPDATE fc_nf SET nfe_key = :k WHERE codigo = 1", {{QStringLiteral("k"), chave1}});
    exec("UPDATE fc_nf SET nfe_key = :k WHERE codigo = 7", {{QStringLiteral("k"), chave7}});
    // The folder carries year and month, 202603 for March 2026. The XML files can be empty since
    // only their presence counts here.
    QDir(pasta()).mkpath(QStringLiteral("backup/Autorizados/202603"));
    for (const QString &k : {chave1, chave7}) {
        QFile x(pasta() + QStringLiteral("/backup/Autorizados/202603/") + k + QStringLiteral("-procNFe.xml"));
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    }
    // The program has to exist as a file but is never run, as the launcher below takes its place.
    QFile programa(pasta() + QStringLiteral("/unidanfe"));
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    Config(QStringLiteral("NfeUnidanfe"), programa.fileName());
    QStringList chamadas;
    SetIniciadorProgramaNFe([&](const QString &, const QStringList &a) {
        // Keeps the file name after the last slash and the view flag, giving for instance
        // "<key>-procNFe.xml Visualizar=1".
        chamadas << a.filter(QStringLiteral("Arquivo=")).join(QString()).section(QLatin1Char('/'), -1) + QLatin1Char(' ') +
                        a.filter(QStringLiteral("Visualizar=")).join(QString());
        return true;
    });
    lista();
    // Neither row has the status OK yet, so the preview is refused and nothing is launched.
    form->btnVisualizaDanfe->click();
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Visualização indisponível para o registro selecionado.\nStatus de processamento "
                                                 "concluído não está disponível."));
    for (int l : {1, 2}) form->grid->SetCells(TFormFisco_NfeEnviaLote1::ColStatus, l, QStringLiteral("OK"));
    // The preview takes the selected row alone, hence only the key of note 7.
    form->grid->SetRow(2);
    form->btnVisualizaDanfe->click();
    EXPECT_EQ(chamadas, QStringList{chave7 + QStringLiteral("-procNFe.xml Visualizar=1")});

    chamadas.clear();
    // Plays the user in the options dialog. A failed ASSERT here leaves only this lambda, not the
    // test.
    Dialogos::SetRoteiro([](QDialog &d) {
        auto *f = dynamic_cast<TFormEscolheOpcao *>(&d);
        ASSERT_NE(f, nullptr);
        f->Marca(1);
        f->btnOkClick();
    });
    form->btnImprimirDanfe->click();
    Dialogos::SetRoteiro(nullptr);
    // Option 1 prints both confirmed notes in grid order, although row 2 is still the selected
    // one.
    EXPECT_EQ(chamadas, (QStringList{chave1 + QStringLiteral("-procNFe.xml Visualizar=0"),
                                     chave7 + QStringLiteral("-procNFe.xml Visualizar=0")}));
}

TEST_F(LoteNFe, MenuAbreOAssistente)
{
    // The actions must be registered before the lookup, or busca() would have nothing to find.
    RegistraAcoesFiscal();
    const AcaoMenu *a = RegistroAcoes::instancia().busca(QStringLiteral("nFisLote"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pai, QStringLiteral("nFis"));
    QString aberto;
    Dialogos::SetRoteiro([&](QDialog &d) { aberto = d.windowTitle(); });
    EXPECT_TRUE(RegistroAcoes::instancia().executa(QStringLiteral("nFisLote")));
    // Removed at once because the script writes to the local variable aberto.
    Dialogos::SetRoteiro(nullptr);
    EXPECT_EQ(aberto, QStringLiteral("NF-e :: Nota Fiscal Eletrônica"));
}
