/*
 * Exercises the customer segment, its list of price tables, the e-mail export and the delivery
 * places with their routes. The forms are driven by calling their handlers directly, and results
 * are read back from the database or from disk. The segment cases share one seeded segment, 500,
 * and three plans that serve as price tables. A hook stands in for the program that opens text
 * files and records the path it was given.
 */
#include "RegistrosVendasTeste.h"
#include "common/Povoado.h"

#include "frame/config/Pastas.h"
#include "frame/controls/Edits.h"
#include "frame/controls/Grade.h"
#include "sales/documento/Segmentos.h"
#include "stock/posting/Coletor.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <memory>

namespace {

// Holds the seeded rows and the file-opening hook shared by the segment tests.
class SegmentosTest : public Povoado<RegistrosVendasTeste>
{
protected:
    void Povoa() override
    {
        // The hook captures this fixture, so it must be removed before the fixture goes away.
        SetAbreArquivoTexto([this](const QString &c) { aberto = c; });
        Exec("INSERT INTO clisegto (codigo, nome, descvnd) VALUES (500, 'VAREJO', 0)");
        for (int p : {10, 20, 30})
            Exec("INSERT INTO at_planove (codigo, nome, modalidade, nparcelas, ndiasparc, descmaxi, descmaxp, descmaxsup, "
                 "descacresi) VALUES (:c, :n, 'P', 1, 30, 0, 0, 0, 0)",
                 {{"c", p}, {"n", QStringLiteral("PLANO %1").arg(p)}});
    }
    void TearDown() override
    {
        // Done before the base class tears down, while the captured object is still whole.
        SetAbreArquivoTexto({});
        RegistrosVendasTeste::TearDown();
    }
    // Reads segment 500 through the same function the program uses and keeps its order, turning
    // each pair into text such as "10 PLANO 10".
    QStringList tabelas()
    {
        QStringList l;
        for (const auto &[c, n] : CarregaTabelasSegmento(500))
            l << QStringLiteral("%1 %2").arg(c).arg(n);
        return l;
    }
    // Path last handed to the hook; it stays empty if no file was opened.
    QString aberto;
};

// A missing file gives a marker instead of empty text, so an empty export can be told from one
// that was never written.
QString leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<ausente>");
}

}  // namespace

TEST_F(SegmentosTest, DescontoAutomaticoLimitadoPeloMaximoDoPdv)
{
    {
        // without PdvDescMaxVnd the limit is 0: any positive discount is refused
        TFormRegClienteSegto f;
        // Tag -1 opens the form on a new record; a positive tag, as used below, opens that record.
        f.SetTag(-1);
        f.show();
        f.edtNOME->setText("ATACADO");
        f.edtDESCVND->SetValor(Currency::fromDouble(0.01));
        EXPECT_THROW(f.mF7Click(), EAbort);
        EXPECT_EQ(mensagens.ultimo(), "O Valor informado para atribuição automática de desconto ultrapassa máximo permitido.");
        // The seeded segment is still the only row, so the refusal came before the insert.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM clisegto"), 1);
    }
    Config("PdvDescMaxVnd", "5");
    TFormRegClienteSegto f;
    f.SetTag(-1);
    f.show();
    // The limit is shown as a negative percentage, yet the field takes a positive one. The limit
    // itself is allowed: 5 against a maximum of 5 is saved.
    EXPECT_EQ(f.lblDescMaxPermitido->text(), "-5,00 %");
    f.edtNOME->setText("ATACADO");
    f.edtDESCVND->SetValor(Currency(5));
    f.mF7Click();
    EXPECT_EQ(Currency::fromVariant(valor("SELECT descvnd FROM clisegto WHERE nome = 'ATACADO'")), Currency(5));
}

TEST_F(SegmentosTest, ListaDeTabelasSubstituidaInteiraSemRepetir)
{
    Exec("INSERT INTO cliSegto_TAB (cliSegto, tabela) VALUES (500, 10)");
    // A row of another segment, there to show that saving segment 500 replaces that segment's list
    // alone.
    Exec("INSERT INTO cliSegto_TAB (cliSegto, tabela) VALUES (2, 10)");
    {
        TFormRegCliSegto_TAB f;
        f.SetTag(500);
        f.show();
        EXPECT_EQ(f.grid()->Cells(0, 1), "10");
        EXPECT_EQ(f.grid()->Cells(1, 1), "PLANO 10");
        for (const char *c : {"30", "20"}) {
            f.edtCodigo->setText(c);
            // Setting the text from code moves no focus, so the exit handler is called by hand
            // before the line is added.
            f.edtCodigoExit();
            f.btnIncluirClick();
        }
        EXPECT_TRUE(f.edtCodigo->text().isEmpty());
        f.edtCodigo->setText("20");
        f.edtCodigoExit();
        EXPECT_THROW(f.btnIncluirClick(), EAbort);
        EXPECT_EQ(mensagens.ultimo(), "Tabela de Preço já informado.");
        f.edtCodigo->clear();
        EXPECT_THROW(f.btnIncluirClick(), EAbort);
        EXPECT_EQ(mensagens.ultimo(), "Favor informar o campo \"Código\".");
        f.btnF7Click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // Added as 30 and then 20 but read back in ascending order, with the refused duplicate 20
    // present once.
    EXPECT_EQ(tabelas(), QStringList({"10 PLANO 10", "20 PLANO 20", "30 PLANO 30"}));
    {
        TFormRegCliSegto_TAB f;
        f.SetTag(500);
        f.show();
        // Saving an emptied grid must delete the stored rows; a save that only inserted or updated
        // would leave the three old ones behind.
        while (!f.grid()->Vazia())
            f.grid()->ExcluirLinha();
        f.btnF7Click();
    }
    EXPECT_TRUE(tabelas().isEmpty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cliSegto_TAB WHERE cliSegto = 2"), 1);
}

TEST_F(SegmentosTest, ExportacaoDeEmailsDoSegmento)
{
    // Just the first customer qualifies: the second has no @ in its address and the third belongs
    // to segment 2.
    Exec("INSERT INTO cliente (codigo, nome, posicao, segto, email) VALUES (1, 'A', 'A', 500, 'a@b.com')");
    Exec("INSERT INTO cliente (codigo, nome, posicao, segto, email) VALUES (2, 'B', 'A', 500, 'sem-arroba')");
    Exec("INSERT INTO cliente (codigo, nome, posicao, segto, email) VALUES (3, 'C', 'A', 2, 'c@d.com')");
    TFormRegClienteSegto f;
    f.SetTag(500);
    f.show();
    f.btnEmailCSVClick();
    const QString arquivo = QDir(DiretorioAplicacao()).filePath("emails_VAREJO.txt");
    EXPECT_EQ(aberto, arquivo);
    EXPECT_EQ(leArquivo(arquivo), "a@b.com;\n");
    EXPECT_EQ(mensagens.ultimo(), "Concluído!");

    // a segment without addresses still gets its (empty) file, opened as well
    EXPECT_EQ(leArquivo(ExportaEmailsSegmento(5, "VAZIO")), "");

    // a name that looks like a path stays a file of the program folder
    for (const char *nome : {"../x", "a/b", "..\\c"}) {
        const QString c = ArquivoEmailsSegmento(nome);
        EXPECT_EQ(QFileInfo(c).absolutePath(), QFileInfo(DiretorioAplicacao()).absoluteFilePath()) << nome;
    }
    // The two dots and the slash each become an underscore, which with the one after "emails"
    // makes four. Letters, digits, hyphens and spaces are kept.
    EXPECT_EQ(QFileInfo(ArquivoEmailsSegmento("../x")).fileName(), "emails____x.txt");
    EXPECT_EQ(QFileInfo(ArquivoEmailsSegmento("Loja-1 Sul")).fileName(), "emails_Loja-1 Sul.txt");

    // with no segment on screen nothing is written
    TFormRegClienteSegto novo;
    novo.show();
    EXPECT_THROW(novo.btnEmailCSVClick(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Registro não selecionado.");
}

using RotasTest = RegistrosVendasTeste;

TEST_F(RotasTest, LocalMostraARotaEONomeSoEBuscadoEmEdicao)
{
    Exec("INSERT INTO at_rota (codigo, nome) VALUES (7, 'ROTA NORTE')");
    {
        TFormRegAtLogEntreg f;
        f.SetTag(-1);
        f.show();
        f.edtRota->setText("7");
        f.edtRotaExit();
        EXPECT_EQ(f.edtNomeRota->text().trimmed(), "ROTA NORTE");
        f.Controle<QLineEdit>("edtNOME")->setText("MERCADO CENTRAL");
        f.mF7Click();
    }
    // The key was assigned during the save, so it is fetched from the form class to find the new
    // row.
    const int codigo = TFormReg::getUltValorChavePri().toInt();
    EXPECT_EQ(conta("SELECT rota FROM at_locentreg WHERE codigo = :c", {{"c", codigo}}), 7);

    mensagens.limpa();
    TFormRegAtLogEntreg f;
    f.show();
    ASSERT_TRUE(f.CarregaRegistro(codigo));
    EXPECT_EQ(f.edtNomeRota->text(), "ROTA NORTE");
    // browsing: leaving the route field looks nothing up and leaves the panel
    f.edtRota->setText("99");
    f.edtRotaExit();
    EXPECT_EQ(f.edtNomeRota->text(), "ROTA NORTE");
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
}
