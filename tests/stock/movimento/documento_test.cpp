// The movement document: header and person lines, items from the ledger or
// from the working items, a transfer listed once with its locations, and
// the refusal of a missing movement.
#include "MovIntTest.h"
#include "common/Povoado.h"

#include "stock/posting/UnitEstMovInterna.h"

#include "frame/datareports/FormRelat.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"

// Posts movements, prints them and examines the text of the pages. Povoa installs an output
// handler that takes each document from TFormRelat and copies its title and page texts into titulo
// and linhas, which texto() joins into one string for searching. That handler holds a pointer to
// the fixture, so TearDown removes it before the base class tears down.
class DocumentoMovIntTest : public Povoado<MovIntTest>
{
protected:
    void Povoa() override
    {
        TFormRelat::DefineSaida([this](const RelDocumento &d, bool, const QString &) {
            titulo = d.titulo;
            // Only the latest document is kept, so a search cannot match text from an earlier
            // print.
            linhas.clear();
            for (int p = 0; p < d.quantidadePaginas(); ++p)
                linhas << d.textos(p);
        });
    }
    void TearDown() override
    {
        TFormRelat::DefineSaida({});
        MovIntTest::TearDown();
    }
    // Posts inside a transaction and confirms it before returning the number, so the printing that
    // follows reads finished rows. If the posting throws, Confirma is never reached.
    int grava(const tMovIntCab &c, const QList<tMovIntItem> &itens)
    {
        TransacaoSql t;
        const int n = est_GravaMovInterna(c, itens);
        t.Confirma();
        return n;
    }
    QString texto() const { return linhas.join(QLatin1Char('\n')); }
    QString titulo;
    QStringList linhas;
};

TEST_F(DocumentoMovIntTest, AbertoImprimeDosItensDeTrabalhoComPessoaETotais)
{
    Exec(QStringLiteral("INSERT INTO cliente (codigo, nome, endereco, numero, bairro, cpfcgc, email) "
                        "VALUES (7, 'JOSE', 'RUA A', '10', 'CENTRO', '123.456.789-01', 'JOSE@X.COM')"));
    // A gross weight of 2 for three units of product 1 gives the 6,000KG expected at the end.
    Exec(QStringLiteral("UPDATE estoque SET pesob = 2 WHERE codigo = 1"));
    // Status A leaves the movement open, which is the case printed from the working items and not
    // from the ledger.
    Tipo(3, QStringLiteral("S"), QStringLiteral("A"));
    tMovIntCab c = Cab(3);
    c.resp = 7;
    c.obs = QStringLiteral("PERDA");
    // The lines are worth 3 x 4 = 12 and 1 x 10 = 10, hence the total of 22,00.
    const int n = grava(c, {Item(1, Currency(3), Currency(4)), Item(2, Currency(1), Currency(10))});
    tContribuinte::Dados emitente;
    emitente.razaoSocial = QStringLiteral("LOJA LTDA");
    emitente.fantasia = QStringLiteral("LOJA");
    emitente.endereco = QStringLiteral("RUA B");
    emitente.numero = QStringLiteral("5");
    emitente.bairro = QStringLiteral("SUL");
    emitente.cidade = QStringLiteral("CURITIBA");
    emitente.uf = QStringLiteral("PR");
    // The issuer belongs to the shared session, so it is saved here and put back right after
    // printing, ahead of the checks.
    const tContribuinte antes = SessaoAtual().contribuinte;
    SessaoAtual().contribuinte.Preenche(emitente);
    est_ImprimeMovInterna(n);
    SessaoAtual().contribuinte = antes;
    // The title pads the number to eight digits, so movement 1 reads 00000001; the refusal message
    // in the last test uses four.
    EXPECT_TRUE(titulo.startsWith(QStringLiteral("MOVIMENTAÇÃO INTERNA Nº %1").arg(n, 8, 10, QLatin1Char('0')))) << titulo.toStdString();
    const QString t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("IDENTIFICAÇÃO DO ESTABELECIMENTO EMITENTE:"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("[LOJA] LOJA LTDA")));
    // no complement: the street line goes straight to the district
    EXPECT_TRUE(t.contains(QStringLiteral("RUA B Nº 5 - SUL")));
    EXPECT_TRUE(t.contains(QStringLiteral("CURITIBA/PR")));
    EXPECT_TRUE(t.contains(QStringLiteral("OPERAÇÃO: 3.TIPO 3")));
    EXPECT_TRUE(t.contains(QStringLiteral("OBSERVAÇÕES:")));
    EXPECT_TRUE(t.contains(QStringLiteral("PERDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("CÓDIGO\tDESCRIÇÃO\tUN.\tQTDE.\tUNITÁRIO\tSUBTOTAL")));
    EXPECT_TRUE(t.contains(QStringLiteral("SAÍDA - LOJA")));
    EXPECT_TRUE(t.contains(QStringLiteral("NOME: 7.JOSE")));
    EXPECT_TRUE(t.contains(QStringLiteral("RUA A Nº 10 - CENTRO")));
    // The address is stored in capitals and must be printed in lower case.
    EXPECT_TRUE(t.contains(QStringLiteral("E-MAIL: jose@x.com")));
    // an 11-digit document keeps the CPF label
    EXPECT_TRUE(t.contains(QStringLiteral("CPF: 123.456.789-01")));
    // Cells are joined by tabs, so this matches a whole table row in column order and not
    // scattered values.
    EXPECT_TRUE(t.contains(QStringLiteral("CANETA\tUN\t3,00\t4,00\t12,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("22,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Peso Bruto: 6,000KG")));
}

TEST_F(DocumentoMovIntTest, TransferenciaListaCadaItemUmaVezDeOrigemParaDestino)
{
    // A transfer type needs depot stock switched on, and the location setting goes with the locdep
    // fields used below.
    Config(QStringLiteral("EST_ESTOQUEDEPOSITO"), QStringLiteral("TRUE"));
    Config(QStringLiteral("EST_QUANTLOC"), QStringLiteral("TRUE"));
    Exec(QStringLiteral("INSERT INTO estloc (codigo, nome, codfil) VALUES (3, 'FUNDOS', 1)"));
    Tipo(4, QStringLiteral("S"), QStringLiteral("F"), {QStringLiteral("transf")});
    tMovIntItem it = Item(1, Currency(5));
    // From location 0 to location 3. Only 3 was inserted by this test; 0 is printed as 00.INTERNO.
    it.locdep = 0;
    it.locdep2 = 3;
    const int n = grava(Cab(4, 0, QString()), {it});
    // The transfer must really have two ledger rows, one for each side; with a single row, finding
    // CANETA once would prove nothing.
    ASSERT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE processo = '%1'").arg(n)), 2);
    est_ImprimeMovInterna(n);
    const QString t = texto();
    EXPECT_EQ(t.count(QStringLiteral("CANETA")), 1) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("de 00.INTERNO para 03.FUNDOS"))) << t.toStdString();
}

TEST_F(DocumentoMovIntTest, MovimentoInexistenteNaoImprime)
{
    // Nothing has been posted, so number 12 has no row. The abort has to come before any output,
    // which the empty linhas confirms.
    EXPECT_THROW(est_ImprimeMovInterna(12), EAbort);
    EXPECT_EQ(mensagens.ultimo(),
              QStringLiteral("Não é possível emitir a listagem da Movimentação Interna nº 0012.\nRegistro não encontrado."));
    EXPECT_TRUE(linhas.isEmpty());
}
