// DAV printing: the A4 and A5 pages against their texts, the format choice,
// the custom layout's look-ups, the copies flag and the emitted mark.
#include "DavTest.h"

#include "sales/dav/ImprimirDav.h"

#include "frame/controls/DbGrid.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/Escolhas.h"

namespace {

// Calls ImprimirDav directly, without the entry form, on DAVs written to the tables by the
// fixture. The OpPrintDav setting picks the route: "2" for A4, "3" for A5, "4" for a custom
// layout, and "1" or blank to ask. The resulting pages gather in saidas, where impressa tells
// printer from preview, and the return value and the DAV's position show whether it counts as
// emitted. Dialogs are answered by scripts put in roteiros, which must be queued before the call
// that opens them.
class ImpressaoDavTest : public DavTest
{
protected:
    // The format choice answered with option `opcao` (-1 closes it).
    void Formato(int opcao, QString *titulo = nullptr)
    {
        // The script runs after Formato has returned, so both arguments are captured by value. The
        // string titulo points to must still exist when ImprimirDav opens the dialog.
        roteiros << [opcao, titulo](QDialog &d) {
            // A reference cast throws std::bad_cast if a different dialog shows up, so a wrong
            // window cannot be answered by mistake.
            auto &f = dynamic_cast<TFormEscolheOpcao &>(d);
            if (titulo) *titulo = f.windowTitle();
            if (opcao < 0) return f.reject();
            // Options count from 0: 0 is "&1" and 2 is "&3".
            f.Marca(opcao);
            f.btnOkClick();
        };
        Roteiro();
    }
    // QList::value gives a default-made output when the index is out of range, so a missing page
    // becomes a failed comparison and not an out-of-range access. The texts are those of the first
    // page.
    QStringList Linhas(int saida = 0) { return saidas.value(saida).doc.textos(0); }
};

// Compares the whole A4 page, line by line and in order. The texts of one printed row are joined
// by tabs.
TEST_F(ImpressaoDavTest, PaginaA4ComItemCanceladoEDesconto)
{
    // The lines are worth 2 x 10 - 1 = 19, a cancelled 3 x 4 = 12, and 1.5 x 4 + 1 = 7. fromRaw
    // counts ten-thousandths, so 15000 is 1.5. The page adds 19 + 7 = 26 and takes off 5, leaving
    // 21.
    Dav(10, QStringLiteral("A"),
        {{1, Currency(2), Currency(10), Currency(-1)}, {2, Currency(3), Currency(4), Currency(0), QStringLiteral("C")},
         {2, Currency::fromRaw(15000), Currency(4), Currency(1)}},
        Currency(-5));
    Config(QStringLiteral("OpPrintDav"), QStringLiteral("2"));
    ASSERT_TRUE(ImprimirDav(10, false));
    ASSERT_EQ(saidas.size(), 1);
    EXPECT_FALSE(saidas[0].impressa);   // the preview first
    const QStringList l = Linhas();
    const QStringList esperadas{
        QStringLiteral("DOCUMENTO AUXILIAR DE VENDA - VENDA BALCAO"),
        QStringLiteral("NÃO É DOCUMENTO FISCAL - NÃO É VÁLIDO COMO RECIBO E COMO GARANTIA DE MERCADORIA - NÃO COMPROVA PAGAMENTO"),
        QStringLiteral("IDENTIFICAÇÃO DO ESTABELECIMENTO EMITENTE:\tNº DO DOCUMENTO: 0000001010"),
        QStringLiteral("LOJA MODELO LTDA\tCONDIÇÃO PAGAMENTO:\tA VISTA"),
        QStringLiteral("LOJA MODELO\tDATA EMISSÃO:\t10/03/2026 09:30"),
        QStringLiteral("RUA XV Nº 100SALA 2 - CENTRO\tVENDEDOR:\t7.PEDRO"),
        QStringLiteral("CEP: 89201-000 - JOINVILLE/SC"),
        QStringLiteral("TEL.: (47) 3433-0000"),
        QStringLiteral("FAX: (47) 3433-0001"),
        QStringLiteral("E-MAIL: loja@modelo.com"),
        QStringLiteral("CNPJ: 12.345.678/0001-95      INSC.EST.: 254.123.456"),
        QStringLiteral("IDENTIFICAÇÃO DO DESTINATÁRIO:"),
        QStringLiteral("NOME:\t000003.JOAO DA SILVA"),
        QStringLiteral("END.:\tRUA DAS FLORES12 - BOM RETIRO"),
        QStringLiteral("CEP:\t89200-000   CIDADE: JOINVILLE   ESTADO: SC"),
        QStringLiteral("FONE:\t3422-1111"),
        QStringLiteral("E-MAIL:\tjoao@mail.com"),
        QStringLiteral("CPF:\t123.456.789-09     RG: 4455667"),
        QStringLiteral("OBSERVAÇÕES:"),
        QStringLiteral("ENTREGAR A TARDE"),
        QStringLiteral("NÚMERO DO DOCUMENTO FISCAL: 000000"),
        QStringLiteral("ITEM\tCÓDIGO\tDESCRIÇÃO\tUN.\tQUANTIDADE\tVL.UNITÁRIO\tDESCTO.\tACRÉS.\tSUBTOTAL"),
        QStringLiteral("001\t1\tCANETA AZUL\tUN\t2,000\t10,00\t1,00\t0,00\t19,00"),
        QStringLiteral("002\t2\tLAPIS [Cancelado]\t\"cancelado\"\tUN\t3,000\t4,00\t0,00\t0,00\t12,00"),
        QStringLiteral("003\t2\tLAPIS\tUN\t1,500\t4,00\t0,00\t1,00\t7,00"),
        // the cancelled item is left out of the subtotal; the discount keeps its sign
        QStringLiteral("SUBTOTAL:\t26,00"),
        QStringLiteral("DESCONTO:\t-5,00"),
        QStringLiteral("ACRÉSCIMO:\t0,00"),
        QStringLiteral("TOTAL:\t21,00"),
        QStringLiteral("É vedada a autenticação deste documento.")};
    // Joined into one string so that a difference is reported for the page as a whole; std::string
    // is a type the test library prints readably.
    EXPECT_EQ(l.join(u'\n').toStdString(), esperadas.join(u'\n').toStdString());
    // The DAV is marked as emitted although its page went to the preview and not to the printer.
    EXPECT_EQ(Posicao(10), QStringLiteral("E"));

    // printing an emitted DAV again prints it and leaves it emitted
    Exec(QStringLiteral("UPDATE davpre SET coduser = 9 WHERE codigo = 10"));
    EXPECT_TRUE(ImprimirDav(10, false));
    EXPECT_EQ(saidas.size(), 2);
    EXPECT_EQ(Posicao(10), QStringLiteral("E"));
    EXPECT_EQ(Int(QStringLiteral("SELECT coduser FROM davpre WHERE codigo = 10")), 9);
}

// Checks the parts of the A5 page that depend on the data: a customer with a CNPJ, no operation,
// no seller, and a surcharge in place of a discount.
TEST_F(ImpressaoDavTest, PaginaA5ComCnpjESemVendedor)
{
    Exec(QStringLiteral("UPDATE cliente SET cpfcgc = '12.345.678/0001-95' WHERE codigo = 3"));
    Dav(11, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}}, Currency(2), 0,
        QStringLiteral("2026-03-10 09:30:00"), 0);
    // Condition 'P' prints as "A PRAZO". With no operation on the DAV, the title ends in
    // "ORÇAMENTO".
    Exec(QStringLiteral("UPDATE davpre SET condicao = 'P', davop = NULL WHERE codigo = 11"));
    Config(QStringLiteral("OpPrintDav"), QStringLiteral("3"));
    ASSERT_TRUE(ImprimirDav(11, false));
    const QString pagina = Linhas().join(u'\n');
    // Fragments are enough here. The line break closing each one pins the end of its line, so
    // extra text after it would fail. The quantity reads "1" on this page, where the A4 page
    // prints three decimals. The 10,00 item and the surcharge of 2,00 give 12,00.
    for (const char *esperado :
         {"DOCUMENTO AUXILIAR DE VENDA - ORÇAMENTO\n", "LOJA MODELO LTDA\tCONDIÇÃO PAGAMENTO:\tA PRAZO\n",
          "RUA XV Nº 100SALA 2 - CENTRO\n", "NOME:\t000003.JOAO DA SILVA\n",
          "Endereço: RUA DAS FLORES12 - BOM RETIRO - JOINVILLE/SC\n",
          "CNPJ:\t12.345.678/0001-95     INSC.ESTADUAL: 4455667\n",
          "ITEM\tCÓDIGO\tDESCRIÇÃO\tUN.\tQTDE.\tUNITÁRIO\tDESCTO.\tACRÉS.\tSUBTOTAL\n",
          "001\t1\tCANETA AZUL\tUN\t1\t10,00\t0,00\t0,00\t10,00\n", "DESCONTO:\t0,00\nACRÉSCIMO:\t2,00\nTOTAL:\t12,00\n"})
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(esperado))) << esperado << "\n" << pagina.toStdString();
    EXPECT_FALSE(pagina.contains(QStringLiteral("VENDEDOR:")));
    // The tab matters: in the A4 test the customer's label is followed by a tab and the store's by
    // a blank, so this looks for the customer's line only.
    EXPECT_FALSE(pagina.contains(QStringLiteral("E-MAIL:\t")));
}

// Goes through the answers to the format choice, then the preview switch, and last a code that has
// no DAV. The return value follows the outcome: false whenever nothing was printed.
TEST_F(ImpressaoDavTest, EscolhaDoFormato)
{
    Dav(12, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}});
    // "1" (or blank) offers the choice; "&1" prints nothing and the DAV stays open
    Config(QStringLiteral("OpPrintDav"), QStringLiteral("1"));
    QString titulo;
    Formato(0, &titulo);
    EXPECT_FALSE(ImprimirDav(12, false));
    // The title carries the DAV's codoff, 1012, padded to ten digits, and not its code 12.
    EXPECT_EQ(titulo, QStringLiteral("DAV nº 0000001012"));
    EXPECT_TRUE(saidas.isEmpty());
    EXPECT_EQ(Posicao(12), QStringLiteral("A"));
    // closed without a choice: nothing either
    Formato(-1);
    EXPECT_FALSE(ImprimirDav(12, false));
    EXPECT_EQ(Posicao(12), QStringLiteral("A"));
    // "&3" prints the A5 page
    Formato(2);
    Config(QStringLiteral("OpPrintDav"), QString());
    EXPECT_TRUE(ImprimirDav(12, false));
    ASSERT_EQ(saidas.size(), 1);
    EXPECT_TRUE(saidas[0].doc.textos(0).join(u'\n').contains(QStringLiteral("QTDE.")));
    EXPECT_EQ(Posicao(12), QStringLiteral("E"));
    // Every queued dialog script was used, so the choice was opened each time it was expected.
    EXPECT_TRUE(roteiros.isEmpty());

    // with the preview off the page goes to the printer, and the switch is on again afterwards
    Dav(13, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}});
    Config(QStringLiteral("OpPrintDav"), QStringLiteral("2"));
    // Turning the preview off holds for one print only: the call sends the page to the printer and
    // sets the switch on again for the next one.
    SessaoAtual().previewImpressao = false;
    EXPECT_TRUE(ImprimirDav(13, false));
    EXPECT_TRUE(saidas.last().impressa);
    EXPECT_TRUE(SessaoAtual().previewImpressao);
    EXPECT_EQ(Posicao(13), QStringLiteral("E"));

    // a DAV without items
    EXPECT_FALSE(ImprimirDav(99, false));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro para emissão do DAV não encontrado.\nA operação não será concluída."));
}

TEST_F(ImpressaoDavTest, CopiasDoFlag)
{
    // A missing flag, zero, a negative number and plain text all fall back to one copy; a positive
    // number is taken as it is.
    const QList<QPair<QString, int>> casos{{QString(), 1}, {QStringLiteral("0"), 1}, {QStringLiteral("-2"), 1},
                                           {QStringLiteral("X"), 1}, {QStringLiteral("3"), 3}};
    for (const auto &c : casos) {
        // Emptied on each round so that one case's value cannot answer for the next, and so that
        // the blank case really has no row.
        Exec(QStringLiteral("DELETE FROM flags_in"));
        if (!c.first.isEmpty()) Exec(QStringLiteral("INSERT INTO flags_in (codigo, valor) VALUES ('VIASDAV', '%1')").arg(c.first));
        EXPECT_EQ(ViasDav(), c.second) << c.first.toStdString();
    }
}

// Option "4" needs a layout registered with tabela 'D'. The test first has none, then two to
// choose from, and in both cases the DAV stays open.
TEST_F(ImpressaoDavTest, LayoutPersonalizado)
{
    Dav(14, QStringLiteral("A"), {{1, Currency(1), Currency(10), Currency(0)}});
    Config(QStringLiteral("OpPrintDav"), QStringLiteral("4"));
    // no layout of kind "D": the message, nothing printed
    EXPECT_FALSE(ImprimirDav(14, false));
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Está configurado a opção para emissão personalizada do DAV.")));
    EXPECT_EQ(Posicao(14), QStringLiteral("A"));
    // two layouts, none on the operation: asks which one; closing the list prints nothing
    Exec(QStringLiteral("INSERT INTO etiq_cad (codigo, nome, tabela, flagbloqpreview) VALUES (1, 'DAV BOBINA', 'D', '0'), "
                        "(2, 'DAV MEIA FOLHA', 'D', '1'), (3, 'ETIQUETA', 'P', '0')"));
    QString titulo;
    int linhas = 0;
    // Captured by reference, which holds because ImprimirDav runs the script while this test's
    // variables are still alive.
    roteiros << [&](QDialog &d) {
        auto &f = dynamic_cast<TFormConsulta &>(d);
        titulo = f.windowTitle();
        // -1 tells a grid without a model from a list that is merely empty.
        linhas = f.dbGrid()->model() ? f.dbGrid()->model()->rowCount() : -1;
        f.reject();
    };
    Roteiro();
    EXPECT_FALSE(ImprimirDav(14, false));
    EXPECT_EQ(titulo, QStringLiteral("Selecione uma opção para emissão do DAV"));
    // Three layouts were inserted, but the one with tabela 'P' must not be offered.
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(Posicao(14), QStringLiteral("A"));
    EXPECT_TRUE(roteiros.isEmpty());
}

} // namespace
