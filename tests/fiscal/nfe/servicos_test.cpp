// The NF-e services played against the UniNFe stand-in: situation query,
// service status, voiding, correction letter, cancel event, DANFE, and the
// small note routines.
#include "TrocaNFeTeste.h"

#include "fiscal/nfe/GanchosNf.h"

#include "fiscal/UnitFisco_NfCCeRelat.h"
#include "frame/db/Transacao.h"

using ServicosNFeTeste = TrocaNFeTeste;

// Code 101 cancels both the note and its ledger entry, while 102 takes the note to position C and
// leaves the ledger at F. 110 and 301 count as denied, and the other codes tried here end as R
// without touching either position.
TEST_F(ServicosNFeTeste, SituacaoSoCancelaQuandoASefazDizCancelada)
{
    const struct
    {
        // The code answered, followed by the status, the note position and the ledger position
        // expected afterwards.
        const char *cStat, *sit, *posicao, *ledger;
    } casos[] = {
        {"100", "A", "F", "F"}, {"101", "C", "C", "C"}, {"102", "I", "C", "F"},
        {"110", "D", "F", "F"}, {"301", "D", "F", "F"}, {"217", "R", "F", "F"}, {"539", "R", "F", "F"},
    };
    for (const auto &c : casos) {
        // Every case starts from the same state, so a value left by the previous code cannot make
        // the next one pass.
        exec("UPDATE fc_nf SET nfe_sit = NULL, posicao = 'F', nfe_protid = NULL WHERE codigo = 1");
        exec("UPDATE fc_regs SET posicao = 'F'");
        situacao(chave(123), c.cStat);
        EXPECT_EQ(ConsultaSituacaoNFe(chave(123), false), QString::fromLatin1(c.cStat).toInt());
        EXPECT_EQ(nf("nfe_sit"), QString::fromLatin1(c.sit)) << c.cStat;
        EXPECT_EQ(nf("posicao"), QString::fromLatin1(c.posicao)) << c.cStat;
        EXPECT_EQ(regs(), QString::fromLatin1(c.ledger)) << c.cStat;
    }
    // The whole request is compared, since its fields and line ends are what the service reads.
    EXPECT_EQ(servico->pedido(chave(123) + QStringLiteral("-ped-sit.txt")),
              QStringLiteral("tpAmb|2\r\nxServ|CONSULTAR\r\nchNFe|") + chave(123) + QStringLiteral("\r\nversao|4.00\r\n"));
    // The answer is removed once read; a leftover could be taken for the reply to a later query on
    // the same key.
    EXPECT_FALSE(QFileInfo::exists(retorno(chave(123) + QStringLiteral("-sit.xml"))));
}

TEST_F(ServicosNFeTeste, SituacaoAutorizadaGuardaProtocoloEMostraOResultado)
{
    // The protocol is emptied first, so the value found afterwards can only come from the answer.
    exec("UPDATE fc_nf SET nfe_sit = NULL, nfe_protid = NULL WHERE codigo = 1");
    situacao(chave(123), "100");
    // The second argument asks for the result to be shown on screen.
    EXPECT_EQ(ConsultaSituacaoNFe(chave(123), true), 100);
    EXPECT_EQ(nf("nfe_protid"), QStringLiteral("135260000099999"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Resultado da Pesquisa da NF-e Chave: \n") + chave(123) +
                                      QStringLiteral("\n\n    Estado: SP\n    Motivo: 100.Autorizado o uso da NF-e"));
}

TEST_F(ServicosNFeTeste, SituacaoAutorizadaEscrituraANota)
{
    // Puts the previous hook back when the test leaves its scope, even through a failed ASSERT.
    // The hook set below refers to locals, so it must not remain installed.
    struct Volta { std::function<void(int)> antes = GanchosNf().EscriturarNFe; ~Volta() { GanchosNf().EscriturarNFe = antes; } } volta;
    QList<int> escrituradas;
    GanchosNf().EscriturarNFe = [&](int c) {
        escrituradas << c;
        // The status has to be stored before the hook runs, as the booking may read the note.
        EXPECT_EQ(nf("nfe_sit", c), QStringLiteral("A"));
    };
    exec("UPDATE fc_nf SET nfe_sit = NULL, nfe_protid = NULL WHERE codigo = 1");
    situacao(chave(123), "100");
    EXPECT_EQ(ConsultaSituacaoNFe(chave(123), false), 100);
    EXPECT_EQ(escrituradas, QList<int>{1});
    // a denial leaves the books alone
    exec("UPDATE fc_nf SET nfe_sit = NULL WHERE codigo = 1");
    situacao(chave(123), "110");
    ConsultaSituacaoNFe(chave(123), false);
    // Still the single entry from the authorisation above.
    EXPECT_EQ(escrituradas, QList<int>{1});
}

TEST_F(ServicosNFeTeste, SituacaoComErroNaoMudaANota)
{
    // Two error files answer the request. The message puts the text of -ped-sit.err first and that
    // of -sit.err after it, whatever their order here.
    servico->responde(chave(123) + QStringLiteral("-ped-sit.txt"),
                      {{chave(123) + QStringLiteral("-sit.err"), "detalhe"}, {chave(123) + QStringLiteral("-ped-sit.err"), "Falha de schema"}});
    // An error returns -1, which keeps it apart from the 0 of a missing answer and from real
    // status codes.
    EXPECT_EQ(ConsultaSituacaoNFe(chave(123), true), -1);
    EXPECT_EQ(nf("nfe_sit"), QStringLiteral("A"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha ao consultar a situação da NF-e.\nFalha de schema\n\ndetalhe\n"));
    EXPECT_FALSE(QFileInfo::exists(retorno(chave(123) + QStringLiteral("-ped-sit.err"))));
}

TEST_F(ServicosNFeTeste, SituacaoSemRespostaEsperaOLimiteENaoMudaNada)
{
    SetEsperaMaximaNFe(200);
    // Zero means that no answer came in time. The limit of 200 is announced as 1 second, not as 0.
    EXPECT_EQ(ConsultaSituacaoNFe(chave(123), true), 0);
    EXPECT_EQ(nf("nfe_sit"), QStringLiteral("A"));
    EXPECT_TRUE(mostrou(QStringLiteral("O UniNFe não respondeu em 1 segundos.")));
    // the request the service never took is withdrawn
    EXPECT_FALSE(QFileInfo::exists(envio(chave(123) + QStringLiteral("-ped-sit.txt"))));
}

TEST_F(ServicosNFeTeste, SituacaoRecusaChaveDesconhecidaOuNaoInformada)
{
    // A key without a note aborts before any query. An empty key makes the routine ask for one,
    // and an empty reply to that prompt aborts too.
    EXPECT_THROW(ConsultaSituacaoNFe(chave(999), false), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro de Nota Fiscal de chave \"") + chave(999) + QStringLiteral("\" não encontrado."));
    responderPrompt(QString());
    EXPECT_THROW(ConsultaSituacaoNFe(QString(), false), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Chave não informada ou inválida."));
}

TEST_F(ServicosNFeTeste, StatusDoServicoPedeOEstadoEMostraAResposta)
{
    // the request's name carries the moment: answer whichever stamp it has
    QTimer t;
    QString pedido;
    // The timer plays the service while StatusServicoNFe waits, so it only works because that wait
    // lets Qt events run. The content is read before the request is removed.
    QObject::connect(&t, &QTimer::timeout, [&] {
        for (const QString &n : QDir(envio(QString())).entryList({QStringLiteral("*-ped-sta.txt")})) {
            QFile f(envio(n));
            if (f.open(QIODevice::ReadOnly)) pedido = QString::fromUtf8(f.readAll());
            f.remove();
            // The first 15 characters are the stamp shared by request and answer, and the caller
            // looks for its reply under that same stamp.
            grava(retorno(n.left(15) + QStringLiteral("-sta.xml")),
                  "<retConsStatServ><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo><verAplic>SP_NFE_PL009</verAplic></retConsStatServ>");
        }
    });
    t.start(5);
    // The lower-case state is accepted and goes into the request as cUF 35.
    EXPECT_TRUE(StatusServicoNFe(QStringLiteral("sp"), true));
    EXPECT_EQ(pedido, QStringLiteral("tpEmis|1\r\ntpAmb|2\r\ncUF|35\r\n"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Posição da situação do serviço da NF-e: \n\n    Status:  Servico em Operacao\n"
                                                 "    Versão:  SP_NFE_PL009"));
    EXPECT_TRUE(QDir(retorno(QString())).entryList(QDir::Files).isEmpty());

    // The first responder must be detached, or both would compete for the next request and it
    // might still be answered with success.
    QObject::disconnect(&t, nullptr, nullptr, nullptr);
    QObject::connect(&t, &QTimer::timeout, [&] {
        for (const QString &n : QDir(envio(QString())).entryList({QStringLiteral("*-ped-sta.txt")})) {
            QFile::remove(envio(n));
            grava(retorno(n.left(15) + QStringLiteral("-ped-sta.err")), "Certificado vencido");
        }
    });
    mensagens.limpa();
    // An error file makes the call return false, and its text is shown after the name of the
    // state.
    EXPECT_FALSE(StatusServicoNFe(QStringLiteral("SP"), true));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Serviço para \"SP\" indisponível.\nCertificado vencido\n"));
}

TEST_F(ServicosNFeTeste, InutilizacaoDoNumeroDaNota)
{
    servico->responde(QStringLiteral("-ped-inu.txt"),
                      {{QStringLiteral("-inu.xml"), "<retInutNFe><infInut><cStat>102</cStat><xMotivo>Inutilizacao de numero homologado"
                                                    "</xMotivo><nProt>135260000077777</nProt></infInut></retInutNFe>"}});
    // The blanks around the reason must be trimmed before it enters the request.
    responderPrompt(QStringLiteral("  numero pulado  "));
    EXPECT_TRUE(InutilizaNFe(2, false));
    const QStringList linhas = servico->pedido(QStringLiteral("-ped-inu.txt")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 11);
    // Fifty pairs of " x" follow the reason to reach the minimum length. Here 10 characters of
    // user prefix, 13 of reason and 100 of filling make 123, well below the limit of 255.
    EXPECT_EQ(linhas.mid(0, 9), (QStringList{QStringLiteral("tpAmb|2"), QStringLiteral("cUF|35"), QStringLiteral("ano|26"),
                                             QStringLiteral("CNPJ|11222333000181"), QStringLiteral("mod|55"), QStringLiteral("serie|1"),
                                             QStringLiteral("nNFIni|124"), QStringLiteral("nNFFin|124"),
                                             QStringLiteral("xJust|1.ADMIN - numero pulado") + QStringLiteral(" x").repeated(50)}));
    EXPECT_EQ(linhas.at(9), QStringLiteral("versao|4.00"));
    EXPECT_EQ(nf("posicao", 2), QStringLiteral("C"));
    EXPECT_EQ(nf("nfe_sit", 2), QStringLiteral("I"));
    EXPECT_EQ(nf("nfe_protid", 2), QStringLiteral("135260000077777"));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Inutilizacao de numero homologado"));
}

TEST_F(ServicosNFeTeste, InutilizacaoSemMotivoOuRecusadaNaoMudaANota)
{
    responderPrompt(QStringLiteral("   "));
    // A reason of blanks only is no reason, and the routine stops before writing a request.
    EXPECT_THROW(InutilizaNFe(2, false), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não é possível efetivar a Inutilização.\nMotivo não informado."));
    EXPECT_FALSE(QFileInfo::exists(envio(QStringLiteral("-ped-inu.txt"))));

    servico->responde(QStringLiteral("-ped-inu.txt"),
                      {{QStringLiteral("-inu.xml"), "<retInutNFe><infInut><cStat>241</cStat><xMotivo>Um numero da faixa ja foi utilizado"
                                                    "</xMotivo></infInut></retInutNFe>"}});
    mensagens.limpa();
    // With true the routine runs as part of a batch: it asks nothing, uses a fixed reason and
    // shows no message. It returns true even though code 241 refuses the voiding, so the result
    // alone does not tell that the note changed.
    EXPECT_TRUE(InutilizaNFe(2, true));
    EXPECT_NE(servico->pedido(QStringLiteral("-ped-inu.txt")).indexOf(QStringLiteral("xJust|1.ADMIN - Inutilização em lote x x")), -1);
    EXPECT_EQ(nf("posicao", 2), QStringLiteral("F"));
    EXPECT_EQ(nf("nfe_sit", 2), QString());
    EXPECT_TRUE(mensagens.textos().isEmpty());
}

// The layout takes justifications of 15 to 255 characters and corrections of
// at most 1000: a long reason is cut, a long correction refused.
TEST_F(ServicosNFeTeste, TextosLongosNoLimiteDoLeiaute)
{
    // The refusal does not matter here, as only the text sent is checked.
    servico->responde(QStringLiteral("-ped-inu.txt"),
                      {{QStringLiteral("-inu.xml"), "<retInutNFe><infInut><cStat>241</cStat></infInut></retInutNFe>"}});
    responderPrompt(QString(300, QLatin1Char('m')));
    EXPECT_TRUE(InutilizaNFe(2, false));
    const QStringList linhas = servico->pedido(QStringLiteral("-ped-inu.txt")).split(QStringLiteral("\r\n"));
    ASSERT_GE(linhas.size(), 9);
    // The prefix "1.ADMIN - " takes 10 of the 255 characters, leaving 245 for the reason. The cut
    // also drops the filling used for short reasons.
    EXPECT_EQ(linhas.at(8), QStringLiteral("xJust|1.ADMIN - ") + QString(255 - 10, QLatin1Char('m')));

    responderPrompt(QString(300, QLatin1Char('c')));
    servico->responde(chave(123) + QStringLiteral("-env-canc.xml"),
                      {{chave(123) + QStringLiteral("-ret-env-canc.txt"), "1;2;3;Rejeicao: Duplicidade de evento"},
                       {chave(123) + QStringLiteral("-ret-env-canc.xml"), "<retEnvEvento><cStat>128</cStat></retEnvEvento>"}});
    // The rejection aborts the cancellation, but the request was written before that and can still
    // be read.
    EXPECT_THROW(CancelarNFe(chave(123), QStringLiteral("135260000012345")), EAbort);
    const QStringList xml = servico->pedido(chave(123) + QStringLiteral("-env-canc.xml")).split(QStringLiteral("\r\n"));
    ASSERT_GE(xml.size(), 16);
    // The limit covers user name, separator and reason together, so a longer name leaves less of
    // the reason.
    EXPECT_EQ(xml.at(15), QStringLiteral("<xJust>") + (SessaoAtual().nomeUsuario + QStringLiteral(" - ") +
                                                      QString(300, QLatin1Char('c'))).left(255) + QStringLiteral("</xJust>"));

    mensagens.limpa();
    // One character over the limit is enough for the refusal.
    EXPECT_THROW(EnviarCCe(1, QString(1001, QLatin1Char('e'))), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("A descrição da correção deve ter no máximo 1000 caracteres."));
}

TEST_F(ServicosNFeTeste, CartaDeCorrecaoCurtaRecusadaAntesDeQualquerPedido)
{
    // The length is taken after trimming. Without its blanks the text has 13 characters, below the
    // minimum of 15, whereas the raw 17 would have passed.
    EXPECT_THROW(EnviarCCe(1, QStringLiteral("  14 caracteres  ")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("A descrição da correção deve ser formado por 15 caracteres."));
    EXPECT_THROW(EnviarCCe(1, QStringLiteral("   ")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Descrição da correção não informado."));
    // Note 2 has no key stored, so a valid text is refused all the same.
    EXPECT_THROW(EnviarCCe(2, QStringLiteral("Correcao do endereco de entrega")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Chave da NF-e não informado ou inválido."));
    // a stored key that is no key never names a file
    exec("UPDATE fc_nf SET nfe_key = '../../instal/x' WHERE codigo = 2");
    EXPECT_THROW(EnviarCCe(2, QStringLiteral("Correcao do endereco de entrega")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Chave da NF-e não informado ou inválido."));
    // Cancelling applies the same key check, since the key becomes part of the request's file
    // name.
    EXPECT_THROW(CancelarNFe(QStringLiteral("../../instal/x"), QStringLiteral("1")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Chave da NF-e não informado ou inválido."));
    // None of the refusals above may leave a request behind.
    EXPECT_TRUE(QDir(envio(QString())).entryList(QDir::Files).isEmpty());
}

TEST_F(ServicosNFeTeste, CartasDeCorrecaoSeguemASequenciaEImprimemAUltima)
{
    // Builds an event answer with two codes: the outer 128 is about the lot, and the inner one,
    // passed in, decides whether the letter was registered.
    const auto resposta = [](const char *cStat, const char *prot) {
        return QByteArray("<retEnvEvento><idLote>1</idLote><cStat>128</cStat><xMotivo>Lote processado</xMotivo><retEvento>"
                          "<infEvento><cStat>") + cStat + "</cStat><xMotivo>Evento registrado</xMotivo><nProt>" + prot +
               "</nProt></infEvento></retEvento></retEnvEvento>";
    };
    // The two digits after the key are the sequence of the letter. Both answers are prepared in
    // advance, and the second is used only if the next letter really counts on to 02.
    servico->responde(chave(123) + QStringLiteral("01-env-cce.txt"),
                      {{chave(123) + QStringLiteral("01-ret-env-cce.xml"), resposta("135", "135260000011111")}});
    servico->responde(chave(123) + QStringLiteral("02-env-cce.txt"),
                      {{chave(123) + QStringLiteral("02-ret-env-cce.xml"), resposta("135", "135260000022222")}});
    EXPECT_TRUE(EnviarCCe(1, QStringLiteral("Primeira correcao do volume")));
    EXPECT_TRUE(EnviarCCe(1, QStringLiteral("Segunda correcao: peso bruto 12 kg")));

    const QStringList p1 = servico->pedido(chave(123) + QStringLiteral("01-env-cce.txt")).split(QStringLiteral("\r\n"));
    const QStringList p2 = servico->pedido(chave(123) + QStringLiteral("02-env-cce.txt")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(p2.size(), 13);
    EXPECT_EQ(p2.at(1), QStringLiteral("evento|2"));
    EXPECT_EQ(p2.at(2), QStringLiteral("cOrgao|35"));
    EXPECT_EQ(p2.at(4), QStringLiteral("CNPJ|11222333000181"));
    EXPECT_EQ(p2.at(7), QStringLiteral("tpEvento|110110"));
    EXPECT_EQ(p2.at(8), QStringLiteral("nSeqEvento|2"));
    EXPECT_EQ(p2.at(11), QStringLiteral("xCorrecao|Segunda correcao: peso bruto 12 kg"));
    // the moment of the event with this machine's offset: the instant it is now
    ASSERT_TRUE(p2.at(6).startsWith(QStringLiteral("dhEvento|")));
    // The text after "dhEvento|", which is 9 characters long, is parsed with its offset, so the
    // comparison holds in any time zone.
    const QDateTime dhEvento = QDateTime::fromString(p2.at(6).mid(9), Qt::ISODate);
    // A full date and time takes 19 characters and an offset such as -03:00 takes 6, so 25 rules
    // out a time without offset or one ending in Z.
    EXPECT_EQ(p2.at(6).mid(9).size(), 25) << p2.at(6).toStdString();
    EXPECT_LE(qAbs(dhEvento.secsTo(QDateTime::currentDateTimeUtc())), 60) << p2.at(6).toStdString();
    EXPECT_NE(p1.at(0), p2.at(0));  // each letter a batch of its own

    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM fc_cce WHERE codnf = 1")), QStringLiteral("2"));
    // With the highest lot first, the first row belongs to the second letter.
    EXPECT_EQ(texto(QStringLiteral("SELECT nprot FROM fc_cce WHERE codnf = 1 ORDER BY lote DESC")), QStringLiteral("135260000022222"));
    // Each registered letter is also printed, and the page of the last one must carry its own text
    // alone.
    ASSERT_EQ(relatorios.size(), 2);
    const QString pagina = relatorios.last().textos(0).join(QLatin1Char('\n'));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Segunda correcao: peso bruto 12 kg")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("Primeira correcao")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Nº 000000123")));
    // The printed key is split into groups of four digits with two blanks between them.
    EXPECT_TRUE(pagina.contains(chave(123).left(4) + QStringLiteral("  ") + chave(123).mid(4, 4)));
}

TEST_F(ServicosNFeTeste, CartaDeCorrecaoRecusadaNaoGuardaNada)
{
    servico->responde(chave(123) + QStringLiteral("01-env-cce.txt"),
                      {{chave(123) + QStringLiteral("01-ret-env-cce.xml"),
                        "<retEnvEvento><cStat>128</cStat><xMotivo>Lote de evento processado</xMotivo><retEvento><infEvento><cStat>573</cStat><xMotivo>Duplicidade de evento"
                        "</xMotivo></infEvento></retEvento></retEnvEvento>"}});
    // The lot was processed with 128 but the event itself got 573, so the call returns false. It
    // does not throw, unlike the refusals made before sending.
    EXPECT_FALSE(EnviarCCe(1, QStringLiteral("Correcao do endereco de entrega")));
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha ao solicitar a Carta de Correção.\n\nCódigo de Retorno da SEFAZ:  573\n"
                                                 "Duplicidade de evento"));
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM fc_cce")), QStringLiteral("0"));
    EXPECT_FALSE(QFileInfo::exists(retorno(chave(123) + QStringLiteral("01-ret-env-cce.xml"))));
    EXPECT_TRUE(relatorios.isEmpty());
    // Nothing was stored, so there is no letter to print.
    EXPECT_THROW(ImprimirCCe(1), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Registro da Carta de Correção Eletrônica não encontrado."));
}

TEST_F(ServicosNFeTeste, CancelamentoEnviaOEventoEASituacaoDecide)
{
    // The lot number goes into the event as it stands, padded to 15 digits.
    AmbienteNFe().Lote = 77;
    SessaoAtual().nomeUsuario = QStringLiteral("ANA");
    responderPrompt(QStringLiteral("erro"));
    servico->responde(chave(123) + QStringLiteral("-env-canc.xml"),
                      {{chave(123) + QStringLiteral("-ret-env-canc.txt"), "1;2;3;Evento registrado"},
                       {chave(123) + QStringLiteral("-ret-env-canc.xml"), "<retEnvEvento><cStat>128</cStat></retEnvEvento>"}});
    // Registering the event does not by itself settle the matter here: the situation query that
    // follows answers 101, the code that cancels note and ledger.
    situacao(chave(123), "101", "Cancelamento de NF-e homologado");
    EXPECT_TRUE(CancelarNFe(chave(123), QStringLiteral(" 135260000012345 ")));
    const QStringList xml = servico->pedido(chave(123) + QStringLiteral("-env-canc.xml")).split(QStringLiteral("\r\n"));
    ASSERT_GE(xml.size(), 20);
    EXPECT_EQ(xml.at(0), QStringLiteral("<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">"));
    EXPECT_EQ(xml.at(1), QStringLiteral("<idLote>000000000000077</idLote>"));
    // The identifier joins the event type 110111, the key and the sequence 01.
    EXPECT_EQ(xml.at(3), QStringLiteral("<infEvento Id=\"ID110111") + chave(123) + QStringLiteral("01\">"));
    EXPECT_EQ(xml.at(4), QStringLiteral("<cOrgao>35</cOrgao>"));
    // The protocol was passed with blanks around it and must be sent trimmed.
    EXPECT_EQ(xml.at(14), QStringLiteral("<nProt>135260000012345</nProt>"));
    // "ANA - erro" has 10 characters, so five X bring it to the minimum of 15. Voiding fills short
    // reasons in another way.
    EXPECT_EQ(xml.at(15), QStringLiteral("<xJust>ANA - erroXXXXX</xJust>"));
    EXPECT_EQ(xml.at(19), QStringLiteral("</envEvento>"));
    EXPECT_EQ(nf("nfe_sit"), QStringLiteral("C"));
    EXPECT_EQ(nf("posicao"), QStringLiteral("C"));
    EXPECT_EQ(regs(), QStringLiteral("C"));
}

TEST_F(ServicosNFeTeste, CancelamentoRejeitadoMantemANota)
{
    responderPrompt(QStringLiteral("cliente desistiu da compra"));
    // The XML equals that of an accepted event. Only the last field of the text file, starting
    // with "Rejeicao", tells the refusal.
    servico->responde(chave(123) + QStringLiteral("-env-canc.xml"),
                      {{chave(123) + QStringLiteral("-ret-env-canc.txt"), "1;2;3;Rejeicao: Prazo de cancelamento superior"},
                       {chave(123) + QStringLiteral("-ret-env-canc.xml"), "<retEnvEvento><cStat>128</cStat></retEnvEvento>"}});
    EXPECT_THROW(CancelarNFe(chave(123), QStringLiteral("135260000012345")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Rejeicao: Prazo de cancelamento superior\n\nProtocolo: 135260000012345"));
    // The note and its ledger entry stay as they were, because the call aborts on the rejection.
    EXPECT_EQ(nf("nfe_sit"), QStringLiteral("A"));
    EXPECT_EQ(regs(), QStringLiteral("F"));

    EXPECT_THROW(CancelarNFe(chave(123), QStringLiteral("  ")), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Protocolo da NF-e para cancelamento não informado."));
}

TEST_F(ServicosNFeTeste, DanfeIniciaOUtilitarioComListaDeArgumentos)
{
    const QString programa = pasta() + QStringLiteral("/instal/unidanfe");
    // The program only has to exist; launches are recorded in iniciados.
    grava(programa, "#!/bin/sh\n");
    Config(QStringLiteral("NfeUnidanfe"), programa);
    const QString xml = pasta() + QStringLiteral("/backup/Autorizados/202612/") + chave(123) + QStringLiteral("-procNFe.xml");
    grava(xml, "<nfeProc/>");
    AmbienteNFe().ImpressoraDanfe = QStringLiteral("Laser \"Sala 2\"; rm -rf");
    ImprimirDanfeNFe(chave(123), true, false, false);
    ASSERT_EQ(iniciados.size(), 1);
    // a printer name that is no plain value stays out
    EXPECT_EQ(iniciados.at(0), (QStringList{programa, QStringLiteral("Arquivo=") + xml, QStringLiteral("Visualizar=1"),
                                            QStringLiteral("Imprimir=0"), QStringLiteral("Email=compras@cliente.com.br")}));
    // The printer applies to one call and is cleared afterwards, so the next call has to set it
    // again.
    EXPECT_TRUE(AmbienteNFe().ImpressoraDanfe.isEmpty());

    // An address with quotes and blanks is left out as a whole, while the plain printer name below
    // is passed on.
    exec("UPDATE cliente SET email = 'a\" Impressora=\"x@y.com'");
    AmbienteNFe().ImpressoraDanfe = QStringLiteral("padrao");
    ImprimirDanfeNFe(chave(123), false, true, false);
    EXPECT_EQ(iniciados.at(1), (QStringList{programa, QStringLiteral("Arquivo=") + xml, QStringLiteral("Visualizar=0"),
                                            QStringLiteral("Imprimir=1"), QStringLiteral("Impressora=padrao")}));
}

TEST_F(ServicosNFeTeste, DanfeSemXmlAvisaEContinuaOuPara)
{
    const QString programa = pasta() + QStringLiteral("/instal/unidanfe");
    grava(programa, "#!/bin/sh\n");
    Config(QStringLiteral("NfeUnidanfe"), programa);
    // With true as last argument a missing XML gives a warning and the program is still started
    // with the expected path.
    ImprimirDanfeNFe(chave(123), true, false, true);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Falha na emissão do DANFE.\nArquivo eletrônico XML da NF-e não encontrado."));
    ASSERT_EQ(iniciados.size(), 1);
    EXPECT_TRUE(iniciados.at(0).at(1).endsWith(chave(123) + QStringLiteral("-procNFe.xml")));

    AmbienteNFe().ImpressoraDanfe = QStringLiteral("padrao");
    // With false the same situation aborts before the launch, so the count stays at 1. The printer
    // is cleared even on this way out.
    EXPECT_THROW(ImprimirDanfeNFe(chave(123), true, false, false), EAbort);
    EXPECT_EQ(iniciados.size(), 1);
    EXPECT_TRUE(AmbienteNFe().ImpressoraDanfe.isEmpty());

    // A key without a note gives a message only and does not throw.
    ImprimirDanfeNFe(chave(777), true, false, false);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não é possível emitir o DANFE.\nNF-e da chave ") + chave(777) +
                                      QStringLiteral(" não encontrado."));
}

TEST_F(ServicosNFeTeste, CancelamentoDaNotaJuntaATransacaoAberta)
{
    {
        // The cancellation joins this transaction instead of committing on its own. Leaving the
        // block without a commit rolls it back, which returns note and ledger to F.
        TransacaoSql t;
        CancelaNotaFiscal(1);
        EXPECT_EQ(nf("posicao"), QStringLiteral("C"));
    }
    EXPECT_EQ(nf("posicao"), QStringLiteral("F"));
    EXPECT_EQ(regs(), QStringLiteral("F"));
    // With no transaction open around it, the routine makes its changes permanent itself.
    CancelaNotaFiscal(1);
    EXPECT_EQ(nf("posicao"), QStringLiteral("C"));
    EXPECT_EQ(nf("nfe_sit"), QStringLiteral("C"));
    EXPECT_EQ(regs(), QStringLiteral("C"));
    EXPECT_EQ(nf("posicao", 2), QStringLiteral("F"));

    // The two entries share number and series and differ in codfil, so only that value can keep
    // entry 10 from being cancelled.
    exec("INSERT INTO fc_regs (codigo, numero, serie, especie, posicao, codfil) VALUES (9, 55, '2', '65', 'F', 1), "
         "(10, 55, '2', '65', 'F', 3)");
    CancelaRegistroSaida(55, QStringLiteral("2"), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM fc_regs WHERE codigo = 9")), QStringLiteral("C"));
    EXPECT_EQ(texto(QStringLiteral("SELECT posicao FROM fc_regs WHERE codigo = 10")), QStringLiteral("F"));
}

TEST(DigitosNFe, Modulo11ENumerosNaLista)
{
    // From the right the digits are weighted 2, 3, 4: 3*2 + 2*3 + 1*4 = 16, the remainder by 11 is
    // 5, and 11 - 5 gives 6.
    EXPECT_EQ(DigitoModulo11(QStringLiteral("123")), QStringLiteral("6"));
    // Anything other than digits yields X, which can never match a real check digit.
    EXPECT_EQ(DigitoModulo11(QStringLiteral("12a")), QStringLiteral("X"));
    // the check digit of a published sample key
    EXPECT_EQ(DigitoModulo11(QStringLiteral("5206043300991100250655012000000780026730161")), QStringLiteral("5"));
    // A remainder of 0 would give 11, which is no single digit, so the result is 0.
    EXPECT_EQ(DigitoModulo11(QStringLiteral("0")), QStringLiteral("0"));
    // Punctuation is ignored, so "5.102" is compared as 5102 and "5.101" is found in the list.
    EXPECT_TRUE(NumerosForaDaLista(QStringLiteral("5.102"), QStringLiteral("5101;6101")));
    EXPECT_FALSE(NumerosForaDaLista(QStringLiteral("5.101"), QStringLiteral("5101;6101")));
    // A text without digits counts as outside the list.
    EXPECT_TRUE(NumerosForaDaLista(QStringLiteral("abc"), QStringLiteral("5101")));
}
