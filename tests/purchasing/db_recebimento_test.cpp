// The goods receipt's save: drafts and finalisations, what each writes, the
// stock rules of the closed deposit, costs, the entry book, refusals, the
// transaction and two workstations on one draft.
#include "CompraTeste.h"

#include "purchasing/documento/PedidosCompra.h"
#include "purchasing/documento/XmlCompra.h"

#include "fiscal/nfe/EnvioNFe.h"

#include "frame/config/Pastas.h"

#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"

#include <QFile>
#include <QFileInfo>

// Saves receipts and then looks at everything a save may touch: the receipt and its rows, the
// stock ledger, the product's cost and the fiscal book. A test takes a ready receipt from
// recebimento, changes what it needs, calls fecha when the amounts change, and saves it as a draft
// or finished. With arquivar true the save keeps a draft; otherwise it finalises.
class RecebimentoTeste : public CompraTeste
{
protected:
    int salva(tRecebimento &r, bool arquivar = false) { return SalvarRecebimento(r, arquivar); }
    // Takes the receipt by value, so a refused save cannot alter the caller's one, and gives back
    // the refusal's text for comparison.
    QString recusaSalvar(tRecebimento r, bool arquivar = false)
    {
        return Recusa([&] { SalvarRecebimento(r, arquivar); });
    }
    // Counts the stock entries of one receipt. The ledger names the receipt as text in info, hence
    // the trim and the number turned into a string.
    int lancamentosCO(int compra)
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM razaloja WHERE movto = 'CO' AND TRIM(info) = :i"),
                     {{QStringLiteral("i"), QString::number(compra)}});
    }
};

TEST_F(RecebimentoTeste, ArquivarGuardaSoAsLinhasEReSalvarMantemONumero)
{
    tRecebimento r = recebimento("1B");
    r.itens << item(3, Currency(2), Currency(5), "5405", "060") << item(2, Currency(1), Currency(7));
    r.itens[0].fator = Currency(12);
    // The save refuses a total that does not agree with the document, so fecha has to follow the
    // added items.
    fecha(r);
    // A draft keeps its header and rows but posts no stock, writes no book record and leaves the
    // cost at 2.
    const int codigo = salva(r, true);
    EXPECT_GT(codigo, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM compra")), QStringLiteral("A"));
    EXPECT_EQ(texto(QStringLiteral("SELECT refcia FROM compra")), QStringLiteral("1B-000001234"));
    EXPECT_EQ(linhas("icompra"), 3);
    EXPECT_EQ(linhas("razaloja"), 0);
    EXPECT_EQ(linhas("fc_rege"), 0);
    EXPECT_EQ(moeda(QStringLiteral("SELECT custo FROM estoque WHERE codigo = 1")), Currency(2));
    // the packing factor goes to the product already, with its change log
    EXPECT_EQ(moeda(QStringLiteral("SELECT fatorc FROM estoque WHERE codigo = 1")), Currency(12));
    EXPECT_EQ(linhas("logcad", "campo = 'fatorc' AND pk = 1"), 1);

    // the middle item leaves the grid: the number stays, seq runs 1..n
    tRecebimento outra = CarregaRecebimento(codigo);
    ASSERT_EQ(outra.itens.size(), 3);
    EXPECT_EQ(outra.posicaoOriginal, QStringLiteral("A"));
    // Removes product 3 from between the two others. The stored rows must be renumbered, so that
    // product 2 moves from seq 3 to seq 2 and no gap or old third row remains.
    outra.itens.removeAt(1);
    fecha(outra);
    EXPECT_EQ(salva(outra, true), codigo);
    EXPECT_EQ(linhas("compra"), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT MAX(seq) FROM icompra")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT codprod FROM icompra WHERE seq = 2")), 2);
}

TEST_F(RecebimentoTeste, FinalizarPostaEstoqueCustoEEscritura)
{
    Config(QStringLiteral("ControleDepFechado"), QString());
    tRecebimento r = recebimento("55");
    // With 2 units per pack, 10 packs at 10 are posted as 20 units at 5, and the 5 becomes the
    // product's cost and that of the receipt row.
    r.itens[0].fator = Currency(2);
    r.itens[0].cstVenda = QStringLiteral("Isento");
    const int codigo = salva(r);
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM compra")), QStringLiteral("F"));
    EXPECT_EQ(texto(QStringLiteral("SELECT chavenfe FROM compra")), chave(QString::fromLatin1(kCnpj), 1, 1234));
    // one entry of the base quantity at the unit value per base unit
    EXPECT_EQ(lancamentosCO(codigo), 1);
    EXPECT_EQ(moeda(QStringLiteral("SELECT quant FROM razaloja")), Currency(20));
    EXPECT_EQ(moeda(QStringLiteral("SELECT unitario FROM razaloja")), Currency(5));
    // The ledger's processo holds the model and the nine-digit number, the same text as the
    // receipt's refcia. The history lookup further down joins on it and on the moment, so both
    // tables must be given the very same moment.
    EXPECT_EQ(texto(QStringLiteral("SELECT processo FROM razaloja")), QStringLiteral("55-000001234"));
    EXPECT_EQ(moeda(QStringLiteral("SELECT custo FROM estoque WHERE codigo = 1")), Currency(5));
    EXPECT_EQ(moeda(QStringLiteral("SELECT custo FROM icompra")), Currency(5));
    EXPECT_EQ(texto(QStringLiteral("SELECT icms_sai FROM estoque WHERE codigo = 1")), QStringLiteral("I"));
    EXPECT_EQ(conta(QStringLiteral("SELECT codvinculado FROM fc_rege")), codigo);
    // the item history finds the receipt of a "CO" line by reference and time
    EXPECT_EQ(conta(QStringLiteral("SELECT c.codigo FROM compra c INNER JOIN razaloja r ON r.processo = c.refcia AND "
                                   "r.data = c.dtstatus WHERE c.posicao = 'F'")),
              codigo);
}

TEST_F(RecebimentoTeste, ProdutoRepetidoPostaComOCustoQueALinhaAnteriorDeixou)
{
    Config(QStringLiteral("ControleDepFechado"), QString());
    tRecebimento r = recebimento();
    // Product 1 stands on the first and the third row with product 2 between them, so the second
    // posting of product 1 has to read the cost again after the first one changed it.
    r.itens << item(2, Currency(1), Currency(7)) << item(1, Currency(5), Currency(4));
    r.itens[1].cstVenda = QStringLiteral("Isento");
    fecha(r);
    salva(r);
    const Currency novo = moeda(QStringLiteral("SELECT custo FROM estoque WHERE codigo = 1"));
    // If the cost had stayed at 2, the comparison of the ledger lines below could not tell the old
    // cost from the new one.
    ASSERT_NE(novo, Currency(2));
    // each ledger line carries the cost its product had when it was posted
    TQuery q;
    // Sorted by the ledger's own key, so the lines come back in the order they were posted.
    SQL_Consulta(QStringLiteral("SELECT codigo, custo FROM razaloja WHERE movto = 'CO' ORDER BY chavepri"), &q);
    QList<std::pair<int, Currency>> razao;
    for (; !q.Eof(); q.Next()) razao.append({q.Fields(0).AsInteger(), q.Fields(1).AsCurrency()});
    EXPECT_EQ(razao, (QList<std::pair<int, Currency>>{{1, Currency(2)}, {2, Currency(2)}, {1, novo}}));
    // two cost updates of product 1, the second from the first one's cost, and one of product 2
    EXPECT_EQ(moeda(QStringLiteral("SELECT custoant FROM estoque WHERE codigo = 1")), novo);
    EXPECT_EQ(moeda(QStringLiteral("SELECT custoant FROM estoque WHERE codigo = 2")), Currency(2));
    SQL_Consulta(QStringLiteral("SELECT pk, vant, vatu FROM logcad WHERE tabela = 'ESTOQUE' AND campo = 'CUSTO'"), &q);
    QStringList log;
    for (; !q.Eof(); q.Next())
        log << QStringLiteral("%1:%2>%3").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsString(), q.Fields(2).AsString());
    // The log query has no ORDER BY, so both lists are sorted before they are compared. The line
    // from novo to novo shows that an update is logged even when the value does not change.
    log.sort();
    const QString n = CurrToStr2(novo);
    QStringList esperado{QStringLiteral("1:2,00>") + n, QStringLiteral("2:2,00>7,00"), QStringLiteral("1:") + n + u'>' + n};
    esperado.sort();
    EXPECT_EQ(log, esperado);
    EXPECT_EQ(texto(QStringLiteral("SELECT icms_sai FROM estoque WHERE codigo = 2")), QStringLiteral("I"));
    EXPECT_EQ(texto(QStringLiteral("SELECT icms_sai FROM estoque WHERE codigo = 1")), QStringLiteral("T"));
    // the book's codes reach every line of a product; the exempt product books as exempt
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM icompra WHERE codprod = 1 AND cfop_dest = 1102 AND codre = '1'")), 2);
    EXPECT_EQ(texto(QStringLiteral("SELECT codre FROM icompra WHERE codprod = 2")), QStringLiteral("2"));
}

// Whether a receipt reaches the fiscal book depends on its model and on whose key it carries; the
// stock is posted in all five cases.
TEST_F(RecebimentoTeste, EscrituraPorModeloEChave)
{
    struct Caso
    {
        const char *modelo;
        bool outraEmpresa;
        int registros;
    };
    // keyless models reach the book; 65 and 99 never; another firm's key none
    const Caso casos[] = {{"01", false, 1}, {"06", false, 1}, {"65", false, 0}, {"99", false, 0}, {"55", true, 0}};
    qint64 numero = 100;
    // Without this exemption the key of another CNPJ would be refused before the save, and the
    // last case could not reach the book rule it is about.
    Config(QStringLiteral("Compra_CnpjSemChecagemChave"), QStringLiteral("99888777000166;"));
    for (const Caso &k : casos) {
        // The number rises before each use, so the receipts are not refused as duplicates. The
        // third case, model 65, gets number 103, which the lookup of its key relies on.
        tRecebimento r = recebimento(k.modelo, ++numero);
        if (k.outraEmpresa) r.chave = chave(QStringLiteral("99888777000166"), 1, numero);
        const int codigo = salva(r);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM fc_rege WHERE codvinculado = :c"), {{QStringLiteral("c"), codigo}}),
                  k.registros)
            << k.modelo;
        EXPECT_EQ(lancamentosCO(codigo), 1) << k.modelo;
    }
    // the NFC-e key is checked but not kept
    EXPECT_EQ(texto(QStringLiteral("SELECT chavenfe FROM compra WHERE refcia = '65-000000103'")), QString());
    tRecebimento nfce = recebimento("65", 200);
    // Keeps 43 digits and swaps the last for a different one. The refusal proves that the key of
    // model 65 is checked although the receipt stores none.
    nfce.chave = nfce.chave.left(43) + (nfce.chave.right(1) == QLatin1String("0") ? u'1' : u'0');
    EXPECT_EQ(recusaSalvar(nfce), QStringLiteral("A Chave da NF-e informada não é válida (Módulo 11)."));
}

TEST_F(RecebimentoTeste, SerieZeroSoParaModelosDePapel)
{
    tRecebimento r = recebimento("01");
    // Model 01 is refused with series 000, while model 55 below is saved with it and keeps the
    // three zeros.
    r.serie = QStringLiteral("000");
    EXPECT_EQ(recusaSalvar(r), QStringLiteral("Série inválida para o modelo informado."));
    tRecebimento nfe = recebimento("55");
    nfe.serie = QStringLiteral("000");
    // The key is built again with series 0, because the check compares the series inside the key
    // with the one on the receipt.
    nfe.chave = chave(QString::fromLatin1(kCnpj), 0, 1234);
    salva(nfe);
    EXPECT_EQ(texto(QStringLiteral("SELECT serie FROM compra")), QStringLiteral("000"));
}

TEST_F(RecebimentoTeste, CustoDescontaOPercentualDoItem)
{
    tRecebimento r = recebimento();
    // The item is 10 x 10 = 100 with 10 percent off. The cost and the ledger take 10 less 10
    // percent = 9 a unit.
    r.itens[0].descPerc = Currency(10);
    r.itens[0].baseIcms = Currency(90);
    fecha(r);
    // The header must tell the same story as the item: 100 less 10 is 90. These two values are set
    // after fecha, so that it cannot overwrite them.
    r.desconto = Currency(10);
    r.valorTot = Currency(90);
    salva(r);
    EXPECT_EQ(moeda(QStringLiteral("SELECT custo FROM estoque WHERE codigo = 1")), Currency(9));
    EXPECT_EQ(moeda(QStringLiteral("SELECT unitario FROM razaloja")), Currency(9));
}

TEST_F(RecebimentoTeste, DepositoFechadoENaoAtualizarEstoque)
{
    exec("INSERT INTO estlote (codigo, nome, dtultalt, useralt) VALUES (7, 'L7', '2024-01-01 00:00:00', 1)");
    // Lot 3 is written after lot 7, so choosing it below shows that the lowest code counts and not
    // the first row.
    exec("INSERT INTO estlote (codigo, nome, dtultalt, useralt) VALUES (3, 'L3', '2024-01-01 00:00:00', 1)");
    struct Caso
    {
        const char *cdf;
        const char *cfop;
        bool caixa;
        int lancamentos;
        bool custoMuda;
    };
    // The first case posts stock although the box against updating it is ticked, and leaves the
    // cost alone. The second does the reverse: no entry, but a new cost. With the closed deposit
    // off, the ticked box in the third case stops both.
    const Caso casos[] = {{"TRUE", "5905", true, 1, false}, {"TRUE", "5906", false, 0, true}, {"FALSE", "5102", true, 0, false}};
    qint64 numero = 10;
    for (const Caso &k : casos) {
        Config(QStringLiteral("ControleDepFechado"), QString::fromLatin1(k.cdf));
        // The second case changes the cost, so each one starts again from 2; otherwise the third
        // would seem to have changed it.
        exec("UPDATE estoque SET custo = 2");
        tRecebimento r = recebimento("01", ++numero);
        r.itens[0] = item(1, Currency(10), Currency(10), k.cfop, "041");
        // A factor of 6 separates the two readings of the quantity: the typed 10 and the 60 base
        // units. The ledger must show 10 here.
        r.itens[0].fator = Currency(6);
        r.naoAtuEstoque = k.caixa;
        fecha(r);
        const int codigo = salva(r);
        EXPECT_EQ(lancamentosCO(codigo), k.lancamentos) << k.cdf << k.cfop;
        EXPECT_EQ(moeda(QStringLiteral("SELECT custo FROM estoque WHERE codigo = 1")) != Currency(2), k.custoMuda) << k.cfop;
    }
    // the closed deposit takes the typed quantity into the lowest lot
    EXPECT_EQ(conta(QStringLiteral("SELECT lote FROM razaloja")), 3);
    EXPECT_EQ(moeda(QStringLiteral("SELECT quant FROM razaloja")), Currency(10));
}

TEST_F(RecebimentoTeste, BonificadoETransferenciaPostamSemMudarCusto)
{
    struct Caso
    {
        const char *pagto;
        const char *cfop;
    };
    // The first case differs by its payment letter, the second by its CFOP. Each alone must be
    // enough to keep the product's cost at 2 while the stock is still posted.
    const Caso casos[] = {{"B", "5102"}, {"V", "5152"}};
    qint64 numero = 20;
    for (const Caso &k : casos) {
        tRecebimento r = recebimento("01", ++numero);
        r.pagto = QString::fromLatin1(k.pagto);
        r.itens[0].cfop = QString::fromLatin1(k.cfop);
        const int codigo = salva(r);
        EXPECT_EQ(lancamentosCO(codigo), 1) << k.cfop;
        EXPECT_EQ(moeda(QStringLiteral("SELECT custo FROM estoque WHERE codigo = 1")), Currency(2)) << k.cfop;
        // The receipt row does record its own unit cost of 10; it is the product that keeps the
        // old one.
        EXPECT_EQ(moeda(QStringLiteral("SELECT custo FROM icompra WHERE codigo = :c"), {{QStringLiteral("c"), codigo}}),
                  Currency(10))
            << k.cfop;
    }
}

TEST_F(RecebimentoTeste, RecusasAntesDeGravar)
{
    tRecebimento r = recebimento();
    // Raw 100 is 0.01, so a single cent of difference in the total is enough for a refusal.
    r.valorTot += Currency::fromRaw(100);
    EXPECT_TRUE(recusaSalvar(r).startsWith(QStringLiteral("Valor total da nota não confere.")));
    // Each check starts from a new receipt, so that one fault at a time is present and the message
    // can be tied to it.
    r = recebimento();
    r.dtEntrada = QDate::currentDate().addDays(1);
    EXPECT_EQ(recusaSalvar(r), QStringLiteral("Data de entrada não pode ser maior que data atual."));
    r = recebimento();
    r.fornec = 10;  // no address
    EXPECT_EQ(recusaSalvar(r),
              QStringLiteral("Favor atualizar o cadastro do Emitente e verificar o(s) seguinte(s) campo(s):\n- Endereço"));
    r = recebimento();
    // Two digits are not enough for the item's CST, and an empty one is refused with the same
    // message, which then shows nothing after the colon. Both name the item by position, code and
    // product.
    r.itens[0].cst = QStringLiteral("00");
    EXPECT_EQ(recusaSalvar(r), QStringLiteral("CST/CSOSN informado no item é desconhecido: 00\nitem 1 (1 - PRODUTO 1)."));
    r.itens[0].cst.clear();
    EXPECT_EQ(recusaSalvar(r), QStringLiteral("CST/CSOSN informado no item é desconhecido: \nitem 1 (1 - PRODUTO 1)."));
    r = recebimento();
    salva(r);
    // A second receipt built the same way stands for the same document, so it is refused and the
    // count stays at one.
    EXPECT_EQ(recusaSalvar(recebimento()), QStringLiteral("Documento de compra já cadastrado."));
    EXPECT_EQ(linhas("compra"), 1);
    // declining the question writes nothing
    mensagens.respostas = {false};
    r = recebimento("01", 999);
    EXPECT_THROW(salva(r), EAbort);
    EXPECT_EQ(linhas("compra"), 1);
}

TEST_F(RecebimentoTeste, FalhaNoMeioNaoDeixaNada)
{
    tRecebimento r = recebimento();
    const int codigo = salva(r, true);
    // Counted before the attempt, so that the later check compares with this state.
    const int razao = linhas("razaloja");
    // a product whose type has no entry rule fails the finalisation after
    // the old rows were deleted and the first item written again
    exec("UPDATE estoque SET tipo = '77' WHERE codigo = 2");
    tRecebimento f = CarregaRecebimento(codigo);
    f.itens << item(2, Currency(1), Currency(5));
    fecha(f);
    // The first item was good and had been handled before the second failed. The draft's position,
    // its single row, the ledger and the cost of 2 must all be as before, which holds only if the
    // whole save is one transaction.
    EXPECT_THROW(salva(f), EAbort);
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM compra")), QStringLiteral("A"));
    EXPECT_EQ(linhas("icompra"), 1);
    EXPECT_EQ(linhas("razaloja"), razao);
    EXPECT_EQ(linhas("fc_rege"), 0);
    EXPECT_EQ(moeda(QStringLiteral("SELECT custo FROM estoque WHERE codigo = 1")), Currency(2));
}

TEST_F(RecebimentoTeste, RascunhoFinalizadoPorDuasEstacoesPostaUmaVez)
{
    tRecebimento r = recebimento();
    const int codigo = salva(r, true);
    // both workstations loaded the draft; the first finishes it
    tRecebimento estacao1 = CarregaRecebimento(codigo);
    tRecebimento estacao2 = CarregaRecebimento(codigo);
    salva(estacao1);
    // the second, on its own connection, finds it finished under the lock
    auto outra = SegundaConexao();
    // Makes the second connection the current one and keeps the first. Everything between the two
    // switches runs as the other workstation.
    TDados *anterior = SetDadosAtual(outra.get());
    // The refusal is turned into a text here, so the next line still runs and puts the first
    // connection back; the later queries need it.
    const QString recusada = recusaSalvar(estacao2);
    SetDadosAtual(anterior);
    EXPECT_EQ(recusada, QStringLiteral("Lançamento de compra já se encontra em posição \"Fechado\".\nNão é possível salvar."));
    EXPECT_EQ(lancamentosCO(codigo), 1);
    EXPECT_EQ(linhas("compra"), 1);
    // the fiscal adjustment rewrites the closed receipt without posting again
    tRecebimento ajuste = CarregaRecebimento(codigo);
    // This flag is what lets a save through on a finished receipt. The note changes, while the
    // number and the single stock entry remain.
    ajuste.ajusteFiscal = true;
    ajuste.obs = QStringLiteral("AJUSTE");
    EXPECT_EQ(salva(ajuste), codigo);
    EXPECT_EQ(lancamentosCO(codigo), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT obs FROM compra")), QStringLiteral("AJUSTE"));
}

TEST_F(RecebimentoTeste, PedidoVinculadoTemPosicaoRecalculada)
{
    exec("INSERT INTO pedido (codigo, emissao, fornec, posicao, codfil) VALUES (5, '2024-03-01 00:00:00', 40, 'A', 1)");
    exec("INSERT INTO ipedido (codigo, codprod, quant, custo, fator) VALUES (5, 1, 10, 10, 1)");
    tRecebimento r = recebimento();
    r.pedido = 5;
    r.itens[0].quant = Currency(4);
    fecha(r);
    QList<tDiferencaPedido> vistas;
    tInteracaoRecebimento i;
    // Stands in for the question shown to the user: it keeps the differences it is given, and true
    // lets the save go on.
    i.confirmaPedido = [&](int, const QList<tDiferencaPedido> &d) { vistas = d; return true; };
    SalvarRecebimento(r, false, i);
    // The order asks for 10 at 10 and 4 arrive at the same price, so the quantity is the one
    // difference. The order then becomes partial and the receipt keeps the order's number.
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(vistas[0].restricao, QStringLiteral("Quantidade (Ped.10 / Rec.4). "));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM pedido")), QStringLiteral("P"));
    EXPECT_EQ(conta(QStringLiteral("SELECT npedido FROM compra")), 5);
    // another supplier than the order's needs a supervisor
    tRecebimento outro = recebimento("01", 77);
    outro.pedido = 5;
    outro.fornec = 30;
    // The order belongs to supplier 40 and the receipt to 30. The callback receives both, split by
    // a bar, and its 0 means nobody gave the release, so the save is abandoned and nothing is
    // added.
    tInteracaoRecebimento recusa;
    recusa.liberaSupervisor = [](const QString &texto) {
        EXPECT_EQ(texto, QStringLiteral("Pedido de 40.FORNECEDOR SP|Alterar para 30.EMPRESA RJ"));
        return 0;
    };
    EXPECT_THROW(SalvarRecebimento(outro, false, recusa), EAbort);
    EXPECT_EQ(linhas("compra"), 1);
}

TEST_F(RecebimentoTeste, NotaDoFornecedorArquivadaNoMesEEnviadaParaCustodia)
{
    // Points the online folder into the test's own directory before any path is asked for, since
    // PastaXmlsCompras builds on it.
    Pastas().online = pasta() + QStringLiteral("/online");
    const QString nota = pasta() + QStringLiteral("/35240361585865000151550010000012341000000019-nfe.xml");
    // ASSERT_TRUE returns from the function it stands in, so the lambda must return nothing, and a
    // failed opening ends the helper but not the test. The file is closed when f goes out of
    // scope.
    auto escreve = [](const QString &arquivo, const QByteArray &texto) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    escreve(nota, "<nfeProc>primeira</nfeProc>");
    const QString pastaMes = pasta() + QStringLiteral("/online/XmlsCompras/11222333000181/3");
    // The last part of the path is the month as a plain number, 3 and not 03.
    EXPECT_EQ(PastaXmlsCompras(3), pastaMes);

    ArquivaEEnviaXmlCompra(nota, 3);
    const QString copia = pastaMes + QStringLiteral("/35240361585865000151550010000012341000000019-nfe.xml");
    ASSERT_TRUE(QFile::exists(copia));
    // a second copy of the same note never replaces the first
    escreve(nota, "<nfeProc>segunda</nfeProc>");
    // The result is true even though the file was already there and was not written: having it
    // archived counts as success. The content read below must still be the first one.
    EXPECT_TRUE(ArquivarXmlCompra(nota, 3));
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<nfeProc>primeira</nfeProc>"));
    EXPECT_TRUE(mensagens.statusTextos().isEmpty()) << "custody off: nothing sent";

    // custody on: the answer shows in the status window; without the sender, the user is told
    Config(QStringLiteral("NotaSeguraCompras"), QStringLiteral("TRUE"));
    QStringList enviados;
    // The sender is a replaceable function. This one records the path and returns the answer that
    // is expected in the status window.
    EnviaXmlNotaSeguraNFe() = [&](const QString &arquivo) {
        enviados << arquivo;
        return QStringLiteral("Documento recebido.");
    };
    // Month 4 has a folder of its own, so the same note is copied again there.
    ArquivaEEnviaXmlCompra(nota, 4);
    // Emptied at once: the lambda refers to the local list, and the next step needs a program
    // without a sender.
    EnviaXmlNotaSeguraNFe() = {};
    EXPECT_EQ(enviados, QStringList{nota});
    EXPECT_TRUE(QFile::exists(pasta() + QStringLiteral("/online/XmlsCompras/11222333000181/4/") + QFileInfo(nota).fileName()));
    EXPECT_TRUE(mensagens.statusTextos().contains(QStringLiteral("Enviando XMl para o ambiente Nota Segura")));
    EXPECT_TRUE(mensagens.statusTextos().contains(QStringLiteral("Documento recebido.")));
    mensagens.limpa();
    // The setting is still on but there is no sender, so the user gets a message and the call does
    // not fail.
    ArquivaEEnviaXmlCompra(nota, 4);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Função indisponível neste momento."));
    mensagens.limpa();
    ArquivaEEnviaXmlCompra(QString(), 4);
    EXPECT_TRUE(mensagens.statusTextos().isEmpty()) << "a receipt typed by hand sends nothing";
}

// A new database as the schema leaves it: the receipt finds the rules of its
// products' item type with nothing written into the rule tables.
class RecebimentoBancoNovoTeste : public RecebimentoTeste
{
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so a set-up step that reads this
    // flag already finds it false.
    RecebimentoBancoNovoTeste() { regrasDoTeste = false; }
};

TEST_F(RecebimentoBancoNovoTeste, FinalizaComAsRegrasDoProgramaEAsMudadasNaBase)
{
    Config(QStringLiteral("ControleDepFechado"), QString());
    // Everything below rests on product 1 being of type 00, because that is the type whose rule is
    // replaced later.
    ASSERT_EQ(texto(QStringLiteral("SELECT tipo FROM estoque WHERE codigo = 1")), QStringLiteral("00"));
    tRecebimento r = recebimento("55");
    // Three CFOPs on one receipt, so that each conversion is seen: 5405 enters as 1403 and 5910 as
    // 1910, while product 1 enters as 1102.
    r.itens << item(3, Currency(1), Currency(5), "5405", "060") << item(2, Currency(1), Currency(7), "5910");
    fecha(r);
    const int primeira = salva(r);
    auto entrada = [&](int compra, int produto) {
        return conta(QStringLiteral("SELECT cfop_dest FROM icompra WHERE codigo = :c AND codprod = :p"),
                     {{QStringLiteral("c"), compra}, {QStringLiteral("p"), produto}});
    };
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM compra")), QStringLiteral("F"));
    EXPECT_EQ(entrada(primeira, 1), 1102);
    EXPECT_EQ(entrada(primeira, 3), 1403);
    EXPECT_EQ(entrada(primeira, 2), 1910);

    // the type's rule changed in the database applies to the next receipt
    tFisco_RegraTipo tipos;
    tipos.Carregar();
    // The CFOP pairs are not changed, but the save takes both sets of rules, so they are loaded to
    // be written back as they were.
    tFisco_RegraCfop pares;
    pares.Carregar();
    for (int i = 0; i < tipos.Quantidade(); ++i)
        if (tipos.Item(i).Tipo == QLatin1String("00")) {
            // Removing an item shifts the ones after it, so the loop stops here. The old rule has
            // to go before the new one for the same type is added.
            tipos.Apagar(i);
            break;
        }
    // The rule holds 949 without the first digit; on the receipt it becomes 1949, the leading 1
    // marking an entry from within the state.
    tipos.Adicionar({QStringLiteral("00"), 1, 949, 0});
    GravaRegrasFiscais(tipos, pares);
    // Another number, since the same document would be refused as already registered.
    tRecebimento outra = recebimento("55", 1235);
    const int segunda = salva(outra);
    EXPECT_EQ(entrada(segunda, 1), 1949);
}

// A new item's CFOP and CST: those of the items typed before it, else the
// product's, by its sale regime and origin, the supplier's regime and state.
TEST_F(RecebimentoTeste, TributosPropostosParaONovoItem)
{
    struct Caso
    {
        const char *regime, *origem;
        int crt;
        const char *uf, *cst, *cfop;
    };
    const Caso casos[] = {
        {"T", nullptr, 3, "SP", "000", "5102"}, {"T", "N", 3, "RJ", "000", "6102"}, {"I", "I", 3, "SP", "140", "5102"},
        {"N", "2", 3, "SP", "241", "5102"},     {"F", "0", 3, "SP", "060", "5405"}, {"F", "8", 3, "RJ", "860", "6404"},
        {"", "0", 3, "SP", "060", "5405"},      {"T", "0", 1, "SP", "102", "5102"}, {"I", "0", 2, "SP", "300", "5102"},
        {"N", "0", 1, "RJ", "400", "6102"},     {"F", "0", 1, "SP", "500", "5405"},
    };
    for (const Caso &k : casos) {
        exec("UPDATE estoque SET icms_sai = :r, origem = :o WHERE codigo = 1",
             {{QStringLiteral("r"), QString::fromLatin1(k.regime)},
              {QStringLiteral("o"), k.origem ? QVariant(QString::fromLatin1(k.origem)) : QVariant()}});
        tItemRecebimento it;
        it.codprod = 1;
        // An empty list with index -1 means there are no earlier items, so the proposal must come
        // from the product.
        PropoeTributosItem(it, {}, -1, k.crt, QString::fromLatin1(k.uf));
        EXPECT_EQ(it.cst, QString::fromLatin1(k.cst)) << k.regime << '/' << (k.origem ? k.origem : "null") << '/' << k.crt;
        EXPECT_EQ(it.cfop, QString::fromLatin1(k.cfop)) << k.regime << '/' << k.uf;
    }
    // after items typed before it: the last one's CFOP, the current one's CST and rate
    QList<tItemRecebimento> antes = {item(2, Currency(1), Currency(5), "6102", "090"), item(3, Currency(1), Currency(5), "6404", "060")};
    antes[0].aliqIcms = Currency(12);
    tItemRecebimento it;
    it.codprod = 1;
    // Index 0 is the current item and the list ends with another one. The CFOP comes from the
    // last, 6404, although the state is SP; the CST 090 and the rate 12 come from index 0. The
    // product's own data is not used.
    PropoeTributosItem(it, antes, 0, 3, QStringLiteral("SP"));
    EXPECT_EQ(it.cfop, QStringLiteral("6404"));
    EXPECT_EQ(it.cst, QStringLiteral("090"));
    EXPECT_EQ(it.aliqIcms, Currency(12));
    // an item that carries either keeps both; a product not registered gets none
    it = tItemRecebimento();
    it.codprod = 1;
    // A CFOP alone is enough to block the proposal: the CST stays empty instead of being paired
    // with a code the user did not choose.
    it.cfop = QStringLiteral("5910");
    PropoeTributosItem(it, {}, -1, 3, QStringLiteral("SP"));
    EXPECT_EQ(it.cfop, QStringLiteral("5910"));
    EXPECT_TRUE(it.cst.isEmpty());
    it = tItemRecebimento();
    // No product has this code, so there is nothing to derive from, and both fields must stay
    // empty rather than get a default.
    it.codprod = 999;
    PropoeTributosItem(it, {}, -1, 3, QStringLiteral("SP"));
    EXPECT_TRUE(it.cst.isEmpty() && it.cfop.isEmpty());
}
