// The label engine over a real database: the source statements, the sheet
// positions and label counts, the template language, the report page and
// the text output, and the caller's transaction around an emission.
#include "common/BancoCompletoTest.h"
#include "common/Povoado.h"

#include "frame/config/Pastas.h"
#include "frame/datareports/FormRelat.h"
#include "frame/db/Sql.h"
#include "frame/session/Sessao.h"
#include "registers/labels/Etiq.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

namespace {

// Runs the label engine against a small seeded database and inspects what comes out. A test writes
// a layout, puts codes into the global Etiq_ListaRegistros and calls Etiq_Emite; a report layout
// then arrives through the callback in destino and saidas, while a text layout writes a file in
// the application directory. The statement builder, the position arithmetic and the template
// language are also called directly. An emission uses up the record list, so it is filled again
// before each call, and the other globals are reset before each test because they would carry
// over.
struct EtiqTest : Povoado<BancoCompletoTest>
{
    void Povoa() override
    {
        SQL_Executa("INSERT INTO cidades (codigo, nome, uf) VALUES (10, 'LONDRINA', 'PR')");
        SQL_Executa("UPDATE filiais SET cidade = 10, cnpj = '11222333000181', endereco = 'RUA A', numero = 15");
        SQL_Executa("INSERT INTO cliente (codigo, nome, municipio, tpcad, codfil) VALUES (7, 'MERCADO BOM', 10, 'C', 1)");
        SQL_Executa("INSERT INTO estoque (codigo, nome, venda, un, situacao) VALUES (1, 'ARROZ 5KG', 21.9, 'UN', 'A'), "
                    "(2, 'FEIJAO 1KG', 8.5, 'UN', 'A'), (3, 'CAFE 500G', 15, 'UN', 'A')");
        destino.clear();
        // Both lists grow together, so saidas[i] holds the output settings of destino[i]. The
        // callback keeps a pointer to this fixture, which is why TearDown removes it.
        SetDestinoEtiquetas([this](const RelDocumento &d, const SaidaEtiqueta &s) {
            destino << d;
            saidas << s;
        });
        Etiq_ListaRegistros.clear();
        Etiq_GradesCor.clear();
        Etiq_RegistrosPre.clear();
        Etiq_Copias = 0;
        Etiq_SemVisualizacao = false;
    }
    void TearDown() override
    {
        SetDestinoEtiquetas({});
        BancoCompletoTest::TearDown();
    }
    // A layout with its components (kind, top, left, width, height, command, position).
    struct Comp { QString comp; int top, left, width, height; QString comando, posicao; };
    // Writes the layout straight to the tables, skipping the checks of the register form, so a
    // test can also build layouts that the engine must refuse. Sheet sizes are in centimetres,
    // component places in pixels at 96 per inch. trat "R" prints a page and "E" writes text; in
    // the second case impressora is the output and the component's command names the template
    // file.
    int layout(const QString &tabela, const QString &trat, const QString &impressora, int colunas, double altura,
               const QList<Comp> &comps, const QString &sqlPerso = {}, double cabecalho = 0, double rodape = 0)
    {
        // Codes come from the number sequence, so several layouts can live side by side in one
        // test.
        const int codigo = SQL_PegaNumero("ETIQ_CAD");
        SQL_Executa("INSERT INTO etiq_cad (codigo, nome, tabela, trat, impressora, pleftmargin, prightmargin, ptopmargin, "
                    "pbottonmargin, plength, pwidth, pcolumns, pcolumnspace, porientation, qsizeheight, flagsqlperso, sqlperso, "
                    "cabecalho, rodape, sumario, relatcabec, flagbloqpreview) VALUES (:c, 'TESTE', :t, :tr, :i, 1, 1, 1, 1, 27.94, "
                    "21.59, :col, 0.3, 'R', :alt, :fs, :sp, :cab, :rod, '0', '0', '0')",
                    {{"c", codigo}, {"t", tabela}, {"tr", trat}, {"i", impressora}, {"col", colunas}, {"alt", altura},
                     {"fs", sqlPerso.isEmpty() ? "0" : "1"}, {"sp", sqlPerso}, {"cab", cabecalho}, {"rod", rodape}});
        for (const Comp &c : comps)
            SQL_Executa("INSERT INTO etiq_comp (codigo, etiq, comp, ctop, cleft, cwidth, cheight, fonte, tamanho, alinhamento, "
                        "estilo, comando, posicao, cor, autostretch) VALUES (:c, :e, :k, :t, :l, :w, :h, 'Arial', 8, 'E', '1', "
                        ":cmd, :p, 'clBlack', '0')",
                        {{"c", codigo}, {"e", SQL_PegaNumero("ETIQCOMP")}, {"k", c.comp}, {"t", c.top}, {"l", c.left},
                         {"w", c.width}, {"h", c.height}, {"cmd", c.comando}, {"p", c.posicao}});
        return codigo;
    }
    QString escreve(const QString &nome, const QByteArray &dados)
    {
        const QString caminho = DiretorioAplicacao() + "/" + nome;
        QFile f(caminho);
        // The file is flushed and closed when f goes out of scope, before an emission can read it.
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        return caminho;
    }
    QStringList le(const QString &caminho)
    {
        QFile f(caminho);
        // A missing file gives a marker instead of an empty list, so it cannot be mistaken for a
        // file without lines.
        if (!f.open(QIODevice::ReadOnly)) return {"<ausente>"};
        // Empty lines are dropped, but a line made of blanks is kept.
        return QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }
    QList<RelDocumento> destino;
    QList<SaidaEtiqueta> saidas;
};

QStringList nomesDasColunas(const SqlEtiqueta &s)
{
    // The preparatory statements must run before the query, as it may depend on what they set up.
    for (const QString &a : s.antes) SQL_Executa(a);
    TQuery q;
    SQL_Consulta(s.sql, s.params, &q);
    QStringList l;
    // Column names are known even when the result has no rows, so the sources can be checked
    // without data. Lower case makes the comparison independent of how the statement spells them.
    for (int i = 0; i < q.FieldCount(); ++i) l << q.Fields(i).FieldName().toLower();
    return l;
}

} // namespace

TEST_F(EtiqTest, CadaFonteTemAsColunasDoVocabulario)
{
    // These are the names a layout's commands may refer to. Dropping or renaming one in a source
    // statement would break layouts already saved by users, so a change there has to keep them.
    const QList<QPair<QString, QStringList>> casos = {
        {"cliente", {"cidade", "estado", "codigo", "nome", "municipio"}},
        {"receber", {"docto", "cidade", "estado", "vendornome"}},
        {"estoque", {"codigo", "vendapromo", "fabric_nome", "fornec_nome", "subgrupo_nome", "grupo", "grupo_nome", "ean",
                     "desc_local", "descartigo", "desclinha", "desccolecao", "dataatual", "indexadornome", "indexadorvalor",
                     "indexadorpesol", "promocv", "promocdt1", "promocdt2"}},
        {"est_precoporquant", {"codigo", "vendapromo", "ean"}},
        {"pedido", {"codigo", "emissao", "fornec", "fornecnome", "entrega", "total", "obs", "codprod", "descricaoitem",
                    "descresumo", "un", "codaux1", "quant", "custo", "fator", "codfabric", "fabricante", "estab", "cnpjestab",
                    "enderecoestab", "cidadeestab", "ufestab", "inscmestab"}},
        {"at_orcped", {"codigo", "dtvalid", "descplano", "respnome", "enderecoNum", "referencia", "compto", "vendornome",
                       "npedido", "descitem", "ean", "desclocal", "descacres_item", "nomeuser", "estab"}},
        {"davpre", {"codigo", "pos_op", "descplano", "dtpreventrega", "davopdesc", "descitem", "descricaoaux", "funario_item",
                    "posicitem", "descgrade", "desccor", "desclote", "validlote", "endereco_entrega", "obs_entrega",
                    "representante", "itemservico", "idadeanimal", "obsservico", "fantasiaestab"}},
        {"movintc", {"codigo", "movint", "descmovint", "dtstatus", "respnome", "respie_rg", "vendornome", "reptantenome",
                     "usuario", "filopnome", "descprod", "unprod", "fatorcusto", "quant", "unitario", "codlocal",
                     "localestoque", "descricaolote", "venctolote", "ean", "estab"}},
        {"at_consig", {"codigo", "data", "valor", "cliente", "nome", "endereco", "rota", "obs_rota", "obs_consig", "vendedor",
                       "codprod", "descricao", "unitario", "quant", "estab"}},
        {"venda", {"codigo", "dtentrega", "natureza", "codrota", "nomerota", "davobs", "endereco", "ordembarque",
                   "reptante_nome", "vendedornome", "lotenome", "planovenda", "descricaoitem", "customov", "volume", "obsnf",
                   "pagtodn", "pagtocr", "local", "estab"}},
        {"entrega", {"codigo", "nome", "complemento", "davpre", "loteitem", "vendedor", "item", "quant", "qtentregar",
                     "qtdevolvida", "qtentregue", "fabricante", "fornecedor", "pesobruto", "planovenda", "estab"}},
        {"expedicao", {"codigo", "cliente", "rota", "codvendor", "nomevendor", "coditem", "unitem", "qtfonte", "qtprogramada",
                       "qtentregue", "codvenda", "estab"}},
    };
    for (const auto &c : casos) {
        const QStringList nomes = nomesDasColunas(Etiq_MontaSQL(c.first, false, 0));
        for (const QString &k : c.second)
            EXPECT_TRUE(nomes.contains(k.toLower())) << c.first.toStdString() << " sem " << k.toStdString();
    }
    // Every source also runs restricted to one record, as the designer's field list opens it.
    for (const auto &c : casos) EXPECT_NO_THROW(nomesDasColunas(Etiq_MontaSQL(c.first, false, 5))) << c.first.toStdString();
    // A code restricts the document sources to that record (bound, not pasted).
    const SqlEtiqueta s = Etiq_MontaSQL("pedido", false, 42);
    // The code must travel as the first parameter and not appear in the statement's text.
    EXPECT_FALSE(s.sql.contains("42"));
    EXPECT_EQ(s.params.value(0).second.toInt(), 42);
    try {
        Etiq_MontaSQL("xyz", false, 0);
        // Reached only if no exception came; without it a silent success would pass.
        FAIL();
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Tipo desconhecido: 'xyz'");
    }
}

TEST_F(EtiqTest, PosicaoNaFolhaEQuantidades)
{
    // 27.94 - 1 - 1 = 25.94 usable, and 25.94 / 2.5 = 10.376, so 10 whole rows fit. A zero label
    // height gives 0 rows instead of a division by zero.
    EXPECT_EQ(Etiq_LinhasPorColuna(27.94, 1, 1, 2.5), 10);
    EXPECT_EQ(Etiq_LinhasPorColuna(27.94, 1, 1, 0), 0);
    EXPECT_EQ(Etiq_Preenchimentos(10, 2, 2, 3), 12) << "line 3, column 2 on 10 rows";
    EXPECT_EQ(Etiq_Preenchimentos(10, 2, 0, 0), 0);
    EXPECT_EQ(Etiq_Preenchimentos(0, 1, 1, 40), 39) << "without a label height no line is refused";
    EXPECT_THROW(Etiq_Preenchimentos(10, 2, 1, 11), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Linha informada está inválida.");
    EXPECT_THROW(Etiq_Preenchimentos(10, 2, 3, 1), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Coluna informada está inválida.");
    EXPECT_THROW(Etiq_Preenchimentos(10, 0, 1, 1), EAbort) << "a layout without columns";

    struct Caso { QString contagem; bool texto; int colunas; int registros; };
    // A blank, zero or negative count means 1. On a page the count is the number of records; in
    // text mode it is count div columns + count mod columns, so 7 on 3 columns gives 2 + 1 = 3 and
    // 6 gives 2 + 0 = 2.
    const QList<Caso> casos = {{"", false, 1, 1}, {"0", false, 1, 1}, {"-3", false, 2, 1}, {" 5", false, 3, 5},
                               {"7", true, 3, 3}, {"7", true, 1, 7}, {"6", true, 3, 2}, {"1", true, 3, 1}};
    for (const Caso &c : casos)
        EXPECT_EQ(Etiq_QuantidadeRegistros(c.contagem, c.texto, c.colunas), c.registros) << c.contagem.toStdString();

    // The return value is the position in the list. The sign of the quantity is dropped, 0 becomes
    // 1, and the text is trimmed.
    EXPECT_EQ(Etiq_AdicionaRegistroPre(5, -4, "  ARROZ "), 0);
    EXPECT_EQ(Etiq_AdicionaRegistroPre(6, 0, "X", 2, 3), 1);
    EXPECT_EQ(Etiq_RegistrosPre[0].quant, 4);
    EXPECT_EQ(Etiq_RegistrosPre[0].texto, "ARROZ");
    EXPECT_EQ(Etiq_RegistrosPre[1].quant, 1);
    EXPECT_EQ(Etiq_RegistrosPre[1].grade, 2);
    EXPECT_EQ(Etiq_RegistrosPre[1].cor, 3);
}

TEST_F(EtiqTest, LinguagemDoModeloDeTexto)
{
    TDataSet ds;
    ds.CarregaLinhas({"NOME", "VALOR", "VENDA", "PROMOCV", "PROMOCDT1", "PROMOCDT2"},
                     {TipoCampo::Texto, TipoCampo::Moeda, TipoCampo::Moeda, TipoCampo::Moeda, TipoCampo::Data, TipoCampo::Data},
                     {{"ABC", "1234.5", "10", "8", QDate(2026, 3, 1), QDate(2026, 3, 5)}});
    // The clock is passed in, so results do not depend on the day of the run. This moment is the
    // afternoon of the promotion's last day, although PROMOCDT2 itself holds only the date: the
    // whole last day must still count.
    const QDateTime agora(QDate(2026, 3, 5), QTime(14, 7, 9, 45));
    // Results have a fixed width. COPY pads "ABC" to the 5 characters asked for. FORMATNUMERIC
    // takes its width from the mask: "1.234,50" is cut to 6 characters for ##0.00 and
    // right-aligned in 9 for #####0.00. A literal works in place of a field, and 2.25 with one
    // decimal becomes 2,3. Unknown functions such as EXTENSO stay as they are.
    const QList<QPair<QString, QString>> casos = {
        {"COPY(NOME,1,5)", "ABC  "},
        {"[COPY( NOME , 2, 1 )]", "[B]"},
        {"COPY(NOME,1,2)COPY(NOME,3,1)", "ABC"},
        {"FORMATNUMERIC(##0.00,VALOR)", "1.234,"},
        {"FORMATNUMERIC(#####0.00,VALOR)", " 1.234,50"},
        {"V=FORMATNUMERIC(###0.0,2.25)!", "V=   2,3!"},
        {"(YEAROF)", "26"},
        {"(MILLISECONDOF)", "045"},
        {"(dayof)/(MONTHOF) (HOUROF):(MINUTEOF):(SECONDOF)", "05/03 14:07:09"},
        {"(NOW)", "05/03/2026 14:07:09"},
        {"P=(ESTOQUE.PRECOATU.VND)", "P=8"},
        {"EXTENSO(VALOR)", "EXTENSO(VALOR)"},
        {"sem funções", "sem funções"},
    };
    for (const auto &c : casos) EXPECT_EQ(Etiq_InterpretaLinha(c.first, ds, agora), c.second) << c.first.toStdString();
    EXPECT_EQ(Etiq_InterpretaLinha("(ESTOQUE.PRECOATU.VND)", ds, agora.addDays(1)), "10") << "the day after the promotion";
    // XYZ is neither a number nor a column, so the whole emission must stop rather than print a
    // wrong value.
    EXPECT_THROW(Etiq_InterpretaLinha("FORMATNUMERIC(##0.00,XYZ)", ds, agora), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Falha na conversão de tipos decimais na geração de etiqueta escrita.");
}

TEST_F(EtiqTest, PaginaDeEtiquetasDeProdutoDesceAsColunas)
{
    // The second component has a band position, which a product layout ignores: its text is still
    // printed on the label.
    const int cod = layout("P", "R", "", 2, 2.5,
                           {{"1", 4, 4, 150, 1, "NOME", ""},
                            {"1", 24, 4, 150, 1, "'R$ ' + FORMATNUMERIC('#,##0.00', VENDAPROMO)", "3"},
                            {"2", 0, 0, 200, 80, "", ""},
                            {"4", 40, 4, 0, 5, "EAN", ""}});
    SQL_Executa("INSERT INTO estcod (codigo, ean) VALUES (1, '7891234567895')");
    // An entry is a six-digit code followed by an optional count: "0000012" is product 1 twice,
    // "000002" has no count and "000003-5" a negative one. That makes 2 + 1 + 1 = 4 labels.
    Etiq_ListaRegistros << "0000012" << "000002" << "000003-5";
    Etiq_Emite(cod, "P", 1, 2);
    ASSERT_EQ(destino.size(), 1);
    const RelDocumento &doc = destino[0];
    ASSERT_EQ(doc.quantidadePaginas(), 1);
    const QStringList t = doc.textos(0);
    EXPECT_EQ(t.filter("ARROZ 5KG").size(), 2) << t.join(" | ").toStdString();
    EXPECT_EQ(t.filter("FEIJAO 1KG").size(), 1);
    EXPECT_EQ(t.filter("CAFE 500G").size(), 1) << "a negative or unreadable count prints one label";
    EXPECT_TRUE(t.contains("R$ 21,90")) << t.join(" | ").toStdString();
    // One filler row first: it prints no text but its frame.
    int quadros = 0, desenhos = 0;
    double menorY = 1e9;
    for (const RelItem &i : doc.paginas[0].itens) {
        if (i.tipo == RelItem::Retangulo) ++quadros;
        if (i.tipo == RelItem::Desenho) ++desenhos;
        if (i.tipo == RelItem::Texto && i.texto == "ARROZ 5KG") menorY = qMin(menorY, i.ret.top());
    }
    // Four labels plus the blank one: the frame is drawn for the filler too.
    EXPECT_EQ(quadros, 5);
    // Product 1 alone has a barcode in estcod, and it is printed twice.
    EXPECT_EQ(desenhos, 2) << "barcodes only where the column has a value";
    // In millimetres: 10 of top margin, 25 for the blank label and 4 pixels, about 1.06, gives
    // 36.06. The smallest Y is used because the product appears twice.
    EXPECT_NEAR(menorY, 10 + 25 + 4 * 25.4 / 96, 0.01) << "the first label sits on line 2 of column 1";
    // Etiq_Copias is 0 here, which still means one copy.
    EXPECT_EQ(saidas[0].copias, 1);
    EXPECT_FALSE(saidas[0].direto);
    EXPECT_TRUE(Etiq_ListaRegistros.isEmpty());
    const QString pdf = pasta() + "/etiquetas.pdf";
    ASSERT_TRUE(RelSalvaPdf(doc, pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    // Reading the PDF back needs an external tool, so this part is skipped where it is not
    // installed.
    if (QFileInfo::exists("/usr/bin/pdftotext")) {
        QProcess p;
        p.start("/usr/bin/pdftotext", {"-layout", pdf, "-"});
        ASSERT_TRUE(p.waitForFinished(-1));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_EQ(texto.count("ARROZ 5KG"), 2) << texto.toStdString();
        EXPECT_EQ(texto.count("FEIJAO 1KG"), 1);
        EXPECT_TRUE(texto.contains("R$ 21,90"));
    }
    EXPECT_FALSE(Dados().EmTransacao());
}

TEST_F(EtiqTest, EmissaoDentroDaTransacaoDoChamadorPreservaOTrabalhoDele)
{
    const int cod = layout("P", "R", "", 1, 0, {{"1", 0, 0, 400, 1, "NOME", ""}});
    SQL_IniciaTransacao();
    // The product exists only inside the open transaction. Finding it on the label shows that the
    // emission reads through the same transaction instead of opening one of its own.
    SQL_Executa("INSERT INTO estoque (codigo, nome, venda, situacao) VALUES (9, 'NOVO DO CHAMADOR', 1, 'A')");
    Etiq_ListaRegistros << "000009";
    Etiq_Emite(cod, "P", 0, 0);
    ASSERT_TRUE(Dados().EmTransacao()) << "the caller's transaction is still open";
    ASSERT_EQ(destino.size(), 1);
    EXPECT_TRUE(destino[0].textos(0).contains("NOVO DO CHAMADOR")) << destino[0].textos(0).join("|").toStdString();
    // A failing emission inside it leaves the caller's work as well.
    Etiq_ListaRegistros << "000009";
    // The layout has one column, so column 5 is refused. The error must not roll back the caller's
    // transaction: the commit that follows still has to store product 9.
    EXPECT_THROW(Etiq_Emite(cod, "P", 5, 1), EAbort);
    SQL_ConfirmaTransacao();
    // SQL_Consulta returns the number of rows here, not the code.
    EXPECT_EQ(SQL_Consulta("SELECT codigo FROM estoque WHERE codigo = 9"), 1);
}

TEST_F(EtiqTest, ModoTextoEscreveOModeloPorRegistro)
{
    // "->NEXT;" moves to the next record in the middle of the template, so one pass can fill
    // several labels side by side. What follows it, the price included, belongs to the new record.
    escreve("modelo.txt", "N=COPY(NOME,1,6)\r\n->NEXT;\r\nM=COPY(NOME,1,6)\r\nP=(ESTOQUE.PRECOATU.VND)\r\n");
    const QString saida = DiretorioAplicacao() + "/etiq.prn";
    const int cod = layout("P", "E", "etiq.prn", 3, 0, {{"1", 0, 0, 0, 0, "modelo.txt", ""}});
    Etiq_ListaRegistros << "0000017" << "000002";
    Etiq_Emite(cod, "P", 0, 0);
    // 7 labels on 3 columns: 7 div 3 + 7 mod 3 = 3 records of product 1, then product 2.
    EXPECT_EQ(le(saida), (QStringList{"N=ARROZ ", "M=ARROZ ", "P=21,90", "N=ARROZ ", "M=FEIJAO", "P=8,50"}));
    EXPECT_TRUE(destino.isEmpty());

    // Only configured places: no template or output outside them.
    const int fora = layout("P", "E", "/etc/etiq.prn", 1, 0, {{"1", 0, 0, 0, 0, "modelo.txt", ""}});
    Etiq_ListaRegistros << "000001";
    EXPECT_THROW(Etiq_Emite(fora, "P", 0, 0), EAbort);
    EXPECT_TRUE(mensagens.ultimo().startsWith("Dispositivo ou arquivo de saída da etiqueta não permitido: "));
    // A template outside the allowed place gets the same message as a missing one, with the name
    // as the layout gives it.
    const int semModelo = layout("P", "E", "etiq.prn", 1, 0, {{"1", 0, 0, 0, 0, "../../../etc/passwd", ""}});
    Etiq_ListaRegistros << "000001";
    EXPECT_THROW(Etiq_Emite(semModelo, "P", 0, 0), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Arquivo de configuração não encontrado.\n../../../etc/passwd");
    const int dispositivo = layout("P", "E", "/dev/null", 1, 0, {{"1", 0, 0, 0, 0, "modelo.txt", ""}});
    Etiq_ListaRegistros << "000003";
    EXPECT_THROW(Etiq_Emite(dispositivo, "P", 0, 0), EAbort) << "a device not configured";
    // Devices are listed by full path, separated by semicolons. The layout is the one refused just
    // above, so the setting alone makes the difference.
    Config("EtiqDispositivos", "/dev/usb/lp0;/dev/null");
    Etiq_ListaRegistros << "000003";
    // Without this the refusals above would still be in the list, and the check for no message
    // could not pass.
    mensagens.limpa();
    Etiq_Emite(dispositivo, "P", 0, 0);
    EXPECT_TRUE(mensagens.textos().isEmpty());
}

TEST_F(EtiqTest, SqlPersonalizadoSoUmSelectDeLeitura)
{
    escreve("m.txt", "COPY(NOME,1,4);COPY(CODIGO,1,1)\r\n");
    const QString saida = DiretorioAplicacao() + "/p.prn";
    // The semicolon inside the quoted text must not be taken for the end of a statement. #netiq is
    // the work table with the selected records, so a custom statement reads from it.
    const int ok = layout("C", "E", "p.prn", 1, 0, {{"1", 0, 0, 0, 0, "m.txt", ""}}, "SELECT codigo, nome FROM #netiq WHERE nome <> 'x;y'");
    Etiq_ListaRegistros << "000007";
    Etiq_Emite(ok, "C", 0, 0);
    EXPECT_EQ(le(saida), QStringList{"MERC;7"});
    // The four refused forms are another verb, a second statement after a valid SELECT, a SELECT
    // that writes through INTO, and an update. The check has to look beyond the first word, as two
    // of them begin with SELECT.
    for (const QString &sql : {QStringLiteral("DELETE FROM estoque"), QStringLiteral("SELECT 1; DROP TABLE estoque"),
                               QStringLiteral("SELECT * INTO copia FROM estoque"), QStringLiteral("UPDATE estoque SET venda = 0")}) {
        const int ruim = layout("C", "E", "p.prn", 1, 0, {{"1", 0, 0, 0, 0, "m.txt", ""}}, sql);
        Etiq_ListaRegistros << "000007";
        EXPECT_THROW(Etiq_Emite(ruim, "C", 0, 0), EAbort) << sql.toStdString();
        EXPECT_EQ(mensagens.ultimo(), "O SQL personalizado da etiqueta deve ser uma única instrução SELECT, somente de leitura.");
    }
    // The three seeded products are still there, so none of the refused statements ran.
    EXPECT_EQ(SQL_Consulta("SELECT codigo FROM estoque"), 3);
}

TEST_F(EtiqTest, RecusasDaEmissao)
{
    const int cod = layout("P", "R", "", 1, 0, {{"1", 0, 0, 100, 1, "NOME", ""}});
    // An empty list is not an error: the user gets a message, and the call returns without a
    // document or an exception.
    Etiq_Emite(cod, "P", 0, 0);
    EXPECT_EQ(mensagens.ultimo(), "Não há registro selecionado para emissão.");
    EXPECT_TRUE(destino.isEmpty());
    Etiq_ListaRegistros << "000001";
    try {
        // An unknown source is a fault of the calling code, so it raises a runtime_error with its
        // own text and not the EAbort used for refusals shown to the user.
        Etiq_Emite(cod, "X", 0, 0);
        FAIL();
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Tipo para emissão de label desconhecido: 'X'.");
    }
    // The list is emptied on failure as well, so the next emission does not pick up leftover
    // records.
    EXPECT_TRUE(Etiq_ListaRegistros.isEmpty());
    // A document layout whose component has no valid band.
    SQL_Executa("INSERT INTO pedido (codigo, emissao, fornec, codfil) VALUES (3, '2026-01-02 00:00:00', 7, 1)");
    // The first component has a valid band, the second an empty one. A document layout has to know
    // the band of each component, unlike a product layout, where the position is ignored.
    const int doc = layout("S", "R", "", 1, 0, {{"1", 0, 0, 100, 1, "fornecNome", "2"}, {"1", 0, 0, 100, 1, "estab", ""}}, {}, 3, 3);
    Etiq_ListaRegistros << "3";
    try {
        Etiq_Emite(doc, "S", 0, 0);
        FAIL();
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Banda desconhecida para o componente.");
    }
    EXPECT_FALSE(Dados().EmTransacao());
}

TEST_F(EtiqTest, DocumentoComCabecalhoCorpoERodape)
{
    SQL_Executa("INSERT INTO pedido (codigo, emissao, fornec, codfil, total) VALUES (3, '2026-01-02 00:00:00', 7, 1, 40)");
    SQL_Executa("INSERT INTO ipedido (codigo, codprod, quant, custo) VALUES (3, 1, 2, 10), (3, 2, 4, 5)");
    // Positions "1", "2" and "3" are header, body and footer. The body repeats for each item,
    // while header and footer appear once on this page; the last two arguments give their heights.
    // A numeric column joined with + is turned into text without padding, so the code prints as 3.
    const int doc = layout("S", "R", "", 1, 0,
                           {{"1", 0, 0, 300, 1, "'PEDIDO ' + codigo + ' ' + fornecNome", "1"},
                            {"1", 0, 0, 300, 1, "descricaoItem", "2"},
                            {"1", 0, 0, 300, 1, "estab + ' - ' + cidadeEstab", "3"}},
                           {}, 3, 3);
    // Codes need no leading zeros here.
    Etiq_ListaRegistros << "3";
    Etiq_Emite(doc, "S", 0, 0);
    ASSERT_EQ(destino.size(), 1);
    const QStringList t = destino[0].textos(0);
    // The order of the texts matters as much as their content: the header comes first and the
    // footer last.
    EXPECT_EQ(t.value(0), "PEDIDO 3 MERCADO BOM") << t.join(" | ").toStdString();
    EXPECT_TRUE(t.contains("ARROZ 5KG"));
    EXPECT_TRUE(t.contains("FEIJAO 1KG"));
    EXPECT_EQ(t.last(), "MATRIZ - LONDRINA");
}

TEST_F(EtiqTest, SemVisualizacaoSaiCopiaPorCopia)
{
    const int cod = layout("P", "R", "", 1, 0, {{"1", 0, 0, 400, 1, "NOME", ""}});
    Etiq_ListaRegistros << "000001";
    // Without preview, two copies become two separate outputs of one copy each. With preview there
    // is one output that carries the number of copies, as the second half shows.
    Etiq_Copias = 2;
    Etiq_SemVisualizacao = true;
    Etiq_Emite(cod, "P", 0, 0);
    ASSERT_EQ(saidas.size(), 2);
    for (const SaidaEtiqueta &s : saidas) {
        EXPECT_TRUE(s.direto);
        EXPECT_EQ(s.copias, 1);
    }
    // With preview the copies go to the report at once.
    saidas.clear();
    Etiq_SemVisualizacao = false;
    Etiq_Copias = 3;
    Etiq_ListaRegistros << "000001";
    Etiq_Emite(cod, "P", 0, 0);
    ASSERT_EQ(saidas.size(), 1);
    EXPECT_EQ(saidas[0].copias, 3);
    EXPECT_FALSE(saidas[0].direto);
}

TEST_F(EtiqTest, SemDestinoProprioVaiParaASaidaDosRelatorios)
{
    // an unattended run that set the reports' output gets the labels there, never a preview
    const int cod = layout("P", "R", "", 1, 0, {{"1", 0, 0, 400, 1, "NOME", ""}});
    // Removes the destination set by the fixture; what is tested here is the path taken when there
    // is none.
    SetDestinoEtiquetas({});
    QList<bool> diretos;
    // The output hook is static and this lambda refers to a local list, so it must be removed
    // before the test ends.
    TFormRelat::DefineSaida([&](const RelDocumento &, bool imprimir, const QString &) { diretos << imprimir; });
    Etiq_ListaRegistros << "000001";
    Etiq_Emite(cod, "P", 0, 0);
    Etiq_ListaRegistros << "000001";
    Etiq_SemVisualizacao = true;
    Etiq_Emite(cod, "P", 0, 0);
    TFormRelat::DefineSaida({});
    // The flag tells whether to print directly: false for the normal emission, true once the
    // preview is switched off.
    EXPECT_EQ(diretos, (QList<bool>{false, true}));
}

TEST_F(EtiqTest, VendaComParcelasDoPlanoEReceber)
{
    SQL_Executa("INSERT INTO at_planove (codigo, nome, nparcelas, diasprazo, ndiasparc) VALUES (5, '30/60', 2, 30, 30)");
    // codigo is the internal key and codoff the number shown to the user, so the label prints 55
    // although the list holds 100.
    SQL_Executa("INSERT INTO venda (codigo, codoff, data, resp, valor, codfil) VALUES (100, 55, '2026-02-01 10:00:00', 7, 100.01, 1)");
    SQL_Executa("INSERT INTO at_pedido (codigo, planove, tipo, pagtodn) VALUES (100, 5, 'F', 'S')");
    // Stock leaves with a negative quantity, -2 here; the label must show it as 2.
    SQL_Executa("INSERT INTO razaloja (chavepri, codigo, movto, processo, quant, unitario, codfil, info) "
                "VALUES (1, 1, 'VE', '100', -2, 50.005, 1, '')");
    SQL_Executa("INSERT INTO receber (codigo, processo, resp, parcela, vencto, valor) VALUES "
                "(1, 100, 7, '01', '2026-03-03 00:00:00', 60), (2, 100, 7, '02', '2026-04-02 00:00:00', 40.01)");
    const int cod = layout("V", "R", "", 1, 0,
                           {{"1", 0, 0, 300, 1, "'VENDA ' + codigo + ' ' + nome", "1"},
                            {"1", 0, 0, 300, 1, "DescricaoItem + ' x ' + quant", "2"},
                            {"1", 0, 0, 300, 1, "'PLANO ' + VALOR_PLANO1 + ' / ' + VALOR_PLANO2", "3"},
                            {"1", 20, 0, 300, 1, "'RECEBER ' + VALOR1 + ' / ' + VALOR2", "3"}},
                           {}, 3, 6);
    Etiq_ListaRegistros << "100";
    Etiq_Emite(cod, "V", 0, 0);
    ASSERT_EQ(destino.size(), 1);
    const QStringList t = destino[0].textos(0);
    EXPECT_EQ(t.value(0), "VENDA 55 MERCADO BOM") << t.join(" | ").toStdString();
    EXPECT_TRUE(t.contains("ARROZ 5KG x 2")) << t.join(" | ").toStdString();
    // 100.01 in two parts leaves one cent over, and it goes to the first instalment.
    EXPECT_TRUE(t.contains("PLANO 50,01 / 50")) << t.join(" | ").toStdString();
    EXPECT_TRUE(t.contains("RECEBER 60 / 40,01")) << t.join(" | ").toStdString();

    // with a down payment the plan's instalments share what it leaves
    SQL_Executa("UPDATE at_pedido SET entrada = 20, parcela = 2 WHERE codigo = 100");
    Etiq_ListaRegistros << "100";
    Etiq_Emite(cod, "V", 0, 0);
    ASSERT_EQ(destino.size(), 2);
    // 100.01 - 20 = 80.01 remains, split into 40,01 and 40, with the odd cent again on the first.
    EXPECT_TRUE(destino[1].textos(0).contains("PLANO 40,01 / 40")) << destino[1].textos(0).join(" | ").toStdString();
}

TEST_F(EtiqTest, DavComPromocoesSoQuandoHaPromocaoAtiva)
{
    // The setting alone is not enough: the first emission below has it on but finds no running
    // promotion, so the band must be absent.
    Config("Dav_ImpressaoDePromocaoBobina", "TRUE");
    SQL_Executa("INSERT INTO davpre (codigo, codoff, resp, codfil, emissao, dtstatus, posicao, operacao, condicao, descacres, total, coduser) VALUES (8, 31, 7, 1, '2026-02-01 10:00:00', '2026-02-01 10:00:00', 'A', 'DAV', 'V', 0, 8.5, 1)");
    SQL_Executa("INSERT INTO davpre_i (codigo, seq, codprod, quant, unitario, posicao, descacres) VALUES (8, 1, 2, 1, 8.5, 'A', 0)");
    const int cod = layout("D", "R", "", 1, 0,
                           {{"1", 0, 0, 300, 1, "'DAV ' + codigo", "1"}, {"1", 0, 0, 300, 1, "descItem", "2"}}, {}, 3, 0);
    Etiq_ListaRegistros << "8";
    Etiq_Emite(cod, "D", 0, 0);
    ASSERT_EQ(destino.size(), 1);
    EXPECT_TRUE(destino[0].textos(0).contains("FEIJAO 1KG")) << destino[0].textos(0).join(" | ").toStdString();
    EXPECT_TRUE(destino[0].textos(0).filter("APROVEITE").isEmpty()) << "no running promotion, no band";

    // The promotion is dated around the current day, from yesterday to tomorrow, because the
    // engine compares it with today's date.
    const QDate hoje = QDate::currentDate();
    // Product 3 is not an item of this document, which holds only product 2: the band advertises
    // running promotions in general.
    SQL_Executa("INSERT INTO ipromoc (codigo, codprod, data1, data2, flag_promo, promocv) VALUES (1, 3, :d1, :d2, '1', 12.5)",
                {{"d1", QDateTime(hoje.addDays(-1), QTime(0, 0))}, {"d2", QDateTime(hoje.addDays(1), QTime(23, 0))}});
    Etiq_ListaRegistros << "8";
    Etiq_Emite(cod, "D", 0, 0);
    ASSERT_EQ(destino.size(), 2);
    // The promotion band closes the document, so it is looked for on the last page, however many
    // there are.
    const QStringList t = destino[1].textos(destino[1].quantidadePaginas() - 1);
    EXPECT_FALSE(t.filter("APROVEITE").isEmpty()) << t.join(" | ").toStdString();
    EXPECT_TRUE(t.contains("CAFE 500G"));
    EXPECT_TRUE(t.contains("DE R$ 15,00"));
    EXPECT_TRUE(t.contains("POR R$ 12,50"));
    EXPECT_TRUE(t.contains("PREÇO VÁLIDO ATÉ " + hoje.addDays(1).toString("dd/MM/yyyy")));
}

TEST_F(EtiqTest, TodasAsFontesEmitemSobreATabelaDeTrabalho)
{
    escreve("t.txt", "COPY(CODIGO,1,6)\r\n");
    for (const char *tipo : {"C", "F", "P", "R", "O", "V", "E", "S", "M", "D", "I", "1"}) {
        for (const char *trat : {"R", "E"}) {
            // Two components are written and one is deleted below. The printed page needs the one
            // with a band, since the empty position would be refused on document sources; the text
            // mode needs the one that names the template.
            const int cod = layout(tipo, trat, "t.prn", 1, 0, {{"1", 0, 0, 200, 1, "codigo", "2"}, {"1", 0, 0, 200, 1, "t.txt", ""}});
            if (QString(trat) == "R") SQL_Executa("DELETE FROM etiq_comp WHERE codigo = :c AND comando = 't.txt'", {{"c", cod}});
            else SQL_Executa("DELETE FROM etiq_comp WHERE codigo = :c AND comando <> 't.txt'", {{"c", cod}});
            // Code 7 exists as a customer, but most sources have no such record. An empty result
            // must not raise an error or leave a transaction open.
            Etiq_ListaRegistros << "000007";
            EXPECT_NO_THROW(Etiq_Emite(cod, tipo, 0, 0)) << tipo << trat;
            EXPECT_FALSE(Dados().EmTransacao());
        }
    }
    // The output is overwritten by each text emission, so one line remains, from the last source.
    // COPY pads the missing code to 6 blanks.
    EXPECT_EQ(le(DiretorioAplicacao() + "/t.prn"), QStringList{"      "}) << "without records the template still runs once";
}

TEST_F(EtiqTest, ExpedicaoListaTodoItemEVendaMostraOLoteComPontos)
{
    // An item whose whole quantity goes on the truck: the expedition ships it,
    // the delivery slip has nothing left open of it.
    SQL_Executa("INSERT INTO entrega (codigo, data, resp, endereco, bairro, cidade, cep, dtstatus, posicao, coduser, codfil) "
                "VALUES (40, '2026-03-04', 7, 'RUA DA ENTREGA', 'JARDIM', 10, '86000-002', '2026-03-04', 'A', 1, 1)");
    SQL_Executa("INSERT INTO entrega_i (codigo, seq, codprod, grade, cor, lote, qtfonte, qtentregar, coduser) "
                "VALUES (40, 1, 2, 0, 0, 0, 8, 8, 1)");
    // Runs a source for record 40 and joins the chosen columns of each row with "|", so whole rows
    // can be compared at once. The preparatory statements run first, as in nomesDasColunas.
    const auto linhas = [](const QString &fonte, QStringList campos) {
        const SqlEtiqueta s = Etiq_MontaSQL(fonte, false, 40);
        for (const QString &a : s.antes) SQL_Executa(a);
        TQuery q;
        SQL_Consulta(s.sql, s.params, &q);
        QStringList l;
        for (; !q.Eof(); q.Next()) {
            QStringList v;
            for (const QString &c : campos) v << q.FieldByName(c).AsString();
            l << v.join(u'|');
        }
        return l;
    };
    EXPECT_EQ(linhas("expedicao", {"CodItem", "qtEntregar"}), QStringList({"2|8"}));
    // 8 ordered less 8 already scheduled leaves 0, so the delivery source drops the item that the
    // expedition source still lists.
    EXPECT_EQ(linhas("entrega", {"codprod"}), QStringList());

    // A sale's item lot: its name and validity as dd.mm.yyyy, both blank without a lot.
    SQL_Executa("INSERT INTO venda (codigo, codoff, data, resp, valor, codfil) VALUES (100, 55, '2026-02-01 10:00:00', 7, 30, 1)");
    // The first item has lot 0, meaning none. It must stay in the result with blank lot columns,
    // so the lot table may not filter the rows.
    SQL_Executa("INSERT INTO razaloja (chavepri, codigo, movto, processo, quant, unitario, codfil, info, lote) "
                "VALUES (1, 1, 'VE', '100', -1, 10, 1, '', 0), (2, 2, 'VE', '100', -1, 20, 1, '', 3)");
    SQL_Executa("INSERT INTO estlote (codigo, nome, dtvalid, dtultalt, useralt) VALUES (3, 'L-77', '2026-03-05 00:00:00', '2026-01-01', 1)");
    const SqlEtiqueta s = Etiq_MontaSQL("venda", false, 100);
    TQuery q;
    SQL_Consulta(s.sql, s.params, &q);
    QStringList l;
    for (; !q.Eof(); q.Next())
        l << q.FieldByName("codprod").AsString() + "|" + q.FieldByName("loteNome").AsString() + "|"
                 + q.FieldByName("loteDtValid").AsString();
    EXPECT_EQ(l, QStringList({"1||", "2|L-77|05.03.2026"}));
}
