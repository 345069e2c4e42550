/*
 * Builds the in-memory table of settings and answers from it: which keys exist, what each may
 * hold, how it is shown and what it reads as when absent. The first call to instancia() creates
 * the one registry and fills it with the frame's items; later registrations append to the same
 * list, and a hash from normalised key to list position serves the lookups. A change enters
 * through AplicaConfiguracoes, which finds each item, passes the value through ValidaConfig and
 * hands the accepted batch to GravaConfiguracoes. Registration has to come before reading or
 * writing a key, since an unregistered key is refused on writing and is not recognised as secret.
 */
#include "frame/config/RegistroConfig.h"

#include "frame/config/Config.h"
#include "frame/config/Log.h"
#include "frame/config/Pastas.h"
#include "frame/config/Segredos.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

using T = TipoConfig;

// Takes the registry as a parameter instead of asking instancia() for it, because it also runs
// while that registry is still being built. A table row fills just the members set below; the rest
// keep the ItemConfig defaults, so a setting from a table lives in section CONFIG, is not secret
// and has no options or check of its own. Anything needing those is registered as a full
// ItemConfig.
void adiciona(RegistroConfig &r, const QString &pagina, std::initializer_list<DefConfig> tabela)
{
    for (const DefConfig &d : tabela) {
        ItemConfig i;
        i.chave = QString::fromLatin1(d.chave);
        i.pagina = pagina;
        // Captions carry accented Portuguese, so they are decoded as UTF-8; the Latin-1 decoding
        // of the key suffices only while keys stay plain ASCII.
        i.legenda = QString::fromUtf8(d.legenda);
        i.tipo = d.tipo;
        i.padrao = QString::fromUtf8(d.padrao);
        i.minimo = d.minimo;
        i.maximo = d.maximo;
        r.registra(i);
    }
}

// The settings of the frame itself: the tConfig getters, the start-up
// values, the database, the firm's data and the maker's FTP server.
void registraDoFrame(RegistroConfig &r)
{
    // The order of the registrations below is the order the settings form gets: pages by first
    // use, items within a page as they come. That is why some pages are split into several tables
    // with single items between them.
    const QString sistema = QStringLiteral("Sistema");
    auto item = [&r](ItemConfig i) { r.registra(i); };
    // This lambda hides the free function of the same name on purpose of scope: the free one calls
    // instancia(), whose static is still being initialised here, and entering that initialisation
    // again is undefined behaviour. Inside this function, register only through `r`.
    auto RegistraConfigs = [&r](const QString &pagina, std::initializer_list<DefConfig> tabela) {
        adiciona(r, pagina, tabela);
    };

    // The designated initialisers have to follow the declaration order of ItemConfig's members, or
    // the code does not compile.
    item({.chave = QStringLiteral("DATABASE"), .pagina = sistema,
          .legenda = QStringLiteral("Base de dados (sqlite:ARQUIVO ou postgresql://usuario@servidor:5432/base):"),
          .dica = QStringLiteral("Vazio: a base SQLite orvan.db na pasta de dados.")});
    item({.chave = QStringLiteral("DATABASE_SENHA"), .pagina = sistema,
          .legenda = QStringLiteral("Senha da base de dados (PostgreSQL):"), .segredo = true});
    item({.chave = QStringLiteral("SenhaPadrao"), .pagina = sistema,
          .legenda = QStringLiteral("Senha padrão de novos usuários:"), .padrao = QStringLiteral("750938"), .segredo = true,
          .dica = QStringLiteral("Os usuários devem trocá-la no primeiro acesso.")});
    item({.chave = QStringLiteral("IDESTABELECIMENTO"), .pagina = sistema,
          .legenda = QStringLiteral("Código da filial desta estação:"), .tipo = T::Numero, .minimo = 0, .maximo = 9999});
    // Stored in section OUTROS, not the default CONFIG; LePathOnLine reads it there, so the
    // section must stay the same in both places.
    item({.chave = QStringLiteral("PathOnLine"), .pagina = sistema,
          .legenda = QStringLiteral("Pasta on-line (compartilhada entre as estações):"), .tipo = T::Pasta,
          .secao = QStringLiteral("OUTROS")});
    // The first option has nothing before its "=", so choosing it stores an empty value; choosing
    // the second stores "MDY".
    item({.chave = QStringLiteral("DATAORDEM"), .pagina = sistema, .legenda = QStringLiteral("Ordem das datas nas instruções SQL:"),
          .tipo = T::Escolha, .opcoes = {QStringLiteral("=Ano-mês-dia"), QStringLiteral("MDY=Mês/dia/ano")}});
    // Rows without bounds leave minimo and maximo at 0, which ValidaConfig takes as "no range". A
    // numeric row therefore needs its two bounds written out, as DatabasePacketRecords has.
    RegistraConfigs(sistema, {
        {"DEBUG", "Mostrar cada instrução SQL antes de executá-la (usuário 0001).", T::Chave, "FALSE"},
        {"DatabasePacketRecords", "Registros lidos por vez nas consultas (0 = sem limite):", T::Numero, "", 0, 1000000},
        {"CORZEBRARELAT", "Cor das linhas alternadas dos relatórios (nome ou número):", T::Texto, ""},
        {"ZipLimiteMB", "Tamanho máximo de um arquivo compactado (MB):", T::Numero, "512", 0, 65536},
        {"CALCULADORA", "Programa da calculadora:", T::Arquivo, ""},
    });

    const QString ftp = QStringLiteral("FTP e Suporte");
    RegistraConfigs(ftp, {
        {"FTPHOST", "Servidor FTP:", T::Texto, ""},
        {"FTPPORTA", "Porta:", T::Numero, "21", 1, 65535},
        {"FTPPASTA", "Pasta raiz no servidor:", T::Texto, ""},
        {"FTPUSUARIO", "Usuário:", T::Texto, ""},
        {"FTPTLS", "Exigir conexão segura (FTP sobre TLS).", T::Chave, "FALSE"},
    });
    // Registered apart from the table above because DefConfig has no member for the secret flag.
    item({.chave = QStringLiteral("FTPSENHA"), .pagina = ftp, .legenda = QStringLiteral("Senha:"), .segredo = true});

    const QString empresa = QStringLiteral("Empresa");
    RegistraConfigs(empresa, {
        {"RazaoSocial", "Razão Social:", T::Texto, ""},
        {"InscEst", "Inscrição Estadual:", T::Texto, ""},
        {"InscMunicipal", "Inscrição Municipal:", T::Texto, ""},
        {"ENDERECO", "Endereço:", T::Texto, ""},
        {"NUMERO", "Número:", T::Texto, ""},
        {"COMPLEM", "Complemento:", T::Texto, ""},
        {"BAIRRO", "Bairro:", T::Texto, ""},
        {"CIDADE", "Cidade:", T::Texto, ""},
    });
    // The check compares with the upper-case list, and `maiusculas` makes that work: ValidaConfig
    // hands it the trimmed, upper-cased text, so "sp" arrives as "SP" and passes, while "XX" is
    // refused with the list of codes. It is not called for an empty value.
    item({.chave = QStringLiteral("ESTADO"), .pagina = empresa, .legenda = QStringLiteral("UF:"),
          .valida = [](const QString &v) {
              return SiglasDosEstados().contains(v)
                         ? QString()
                         : QStringLiteral("\"%1\" não é a sigla de um estado (%2).")
                               .arg(v, SiglasDosEstados().join(QStringLiteral(", ")));
          },
          .maiusculas = true});
    // Continues the same page, so CEP follows ESTADO on the form. The IBGE range admits
    // seven-digit codes only: 3550308 passes and 355030 is refused.
    RegistraConfigs(empresa, {
        {"CEP", "CEP:", T::Texto, ""},
        {"IBGE", "Código IBGE da cidade:", T::Numero, "", 1100000, 5399999},
        {"FONE", "Fone:", T::Texto, ""},
        {"EMAIL", "E-mail:", T::Texto, ""},
        {"CADCIDADE", "Código da cidade padrão no cadastro:", T::Numero, "", 0, 999999},
    });
    item({.chave = QStringLiteral("fiscoEnquadrado"), .pagina = empresa, .legenda = QStringLiteral("Enquadramento fiscal:"),
          .tipo = T::Escolha,
          .opcoes = {QStringLiteral("=Não informado"), QStringLiteral("1=Simples Nacional"),
                     QStringLiteral("2=Simples Nacional - excesso de sublimite"), QStringLiteral("3=Regime Normal")}});
    // Decimal accepts a comma or a point, so "1,65" and "1.65" are both good; the text is kept as
    // typed, so a reader has to cope with either.
    RegistraConfigs(empresa, {
        {"fiscoPis", "Alíquota de PIS (%):", T::Decimal, "", 0, 100},
        {"fiscoCofins", "Alíquota de COFINS (%):", T::Decimal, "", 0, 100},
    });

    const QString estoque = QStringLiteral("Estoque");
    RegistraConfigs(estoque, {
        {"EST_ESTOQUEDEPOSITO", "Controlar estoque de loja e de depósito.", T::Chave, "FALSE"},
        {"EST_QUANTLOC", "Controlar quantidades por local do depósito.", T::Chave, "FALSE"},
        {"EST_LOTE", "Controlar estoque por lote.", T::Chave, "FALSE"},
        {"Est_LoteNegativo", "Permitir saldo negativo de lote.", T::Chave, "FALSE"},
        {"Est_LoteVencidoBloquear", "Bloquear a saída de lote vencido.", T::Chave, "FALSE"},
        {"Est_GradeCor", "Controlar estoque por grade e cor.", T::Chave, "FALSE"},
        {"Grd_CodInicial", "Grade/Cor - posição inicial do código do produto no Cód.Barras:", T::Numero, "", 0, 99},
        {"Grd_Item1", "Grade/Cor - início do produto:", T::Numero, "", 0, 99},
        {"Grd_Item2", "Grade/Cor - tamanho do produto:", T::Numero, "", 0, 99},
        {"Grd_Grade1", "Grade/Cor - início da grade:", T::Numero, "", 0, 99},
        {"Grd_Grade2", "Grade/Cor - tamanho da grade:", T::Numero, "", 0, 99},
        {"Grd_Cor1", "Grade/Cor - início da cor:", T::Numero, "", 0, 99},
        {"Grd_Cor2", "Grade/Cor - tamanho da cor:", T::Numero, "", 0, 99},
        {"EstEmbalagemPorItem", "Registrar a embalagem em cada item movimentado.", T::Chave, "FALSE"},
        {"Est_Artigo", "Produtos com linha, artigo e coleção.", T::Chave, "FALSE"},
        {"Est_Indexador", "Ativar indexador de preços.", T::Chave, "FALSE"},
        {"Est_InfoFabricItem", "Informar o fabricante no cadastro do produto.", T::Chave, "FALSE"},
        {"Est_InfoFornecItem", "Informar o fornecedor no cadastro do produto.", T::Chave, "FALSE"},
        {"Est_InfoLoc", "Informar a localização no cadastro do produto.", T::Chave, "FALSE"},
        {"Est_ComissaoItem", "Comissão por produto.", T::Chave, "FALSE"},
        {"EstCodAux", "Ativar uso de Códigos Auxiliares no Cadastro do Estoque.", T::Chave, "FALSE"},
        {"Est_exibeQuantConAux", "Mostrar as quantidades na consulta auxiliar de produtos.", T::Chave, "FALSE"},
        {"Est_exibeQuantConAuxTotFil", "Mostrar o total das filiais na consulta auxiliar de produtos.", T::Chave, "FALSE"},
        {"Est_exibeEanConAux", "Mostrar o código de barras na consulta auxiliar de produtos.", T::Chave, "FALSE"},
        {"Est_FatorMultiplo", "Vender em múltiplos do fator do produto.", T::Chave, "FALSE"},
        {"Est_NoFatorMultiploVnd", "Não exigir o múltiplo do fator na venda.", T::Chave, "FALSE"},
        {"EstDescMaxItemSubgrupo", "Desconto máximo do item pelo subgrupo.", T::Chave, "FALSE"},
        {"NaoCalcQuantTipo01", "Não multiplicar pelo fator de compra a quantidade de itens tipo 01.", T::Chave, "FALSE"},
        {"SELINK", "Integração SELINK.", T::Chave, "FALSE"},
        {"CompraCustoPorFilial", "Habilitar custo por Filial.", T::Chave, "FALSE"},
    });

    const QString atacado = QStringLiteral("Atacado");
    RegistraConfigs(atacado, {
        {"MODATACADO", "Ativar o módulo de atacado (pedidos).", T::Chave, "FALSE"},
        {"AtTabPreco", "Habilitar uso de Tabela de Preço.", T::Chave, "FALSE"},
        {"AtImpedirVndEstNeg", "Impedir venda com estoque negativo.", T::Chave, "FALSE"},
        {"AtPedInfoRep", "Informar o representante no pedido.", T::Chave, "FALSE"},
        {"At_permiteItemCustoMaiorVenda", "Permitir item com custo maior que a venda.", T::Chave, "FALSE"},
        {"At_AlterVendPed", "Permitir alterar o vendedor do pedido.", T::Chave, "FALSE"},
        {"At_AlterVendPedFechadoSUP", "Alterar o vendedor de pedido fechado só com supervisor.", T::Chave, "FALSE"},
        {"AtPedirEstoqueDeBaixa", "Pedir o local de estoque da baixa no pedido.", T::Chave, "FALSE"},
        {"AtNoDescImpressao", "Não imprimir os descontos no pedido.", T::Chave, "FALSE"},
        {"AtivaAFV", "Ativar a força de vendas (AFV).", T::Chave, "FALSE"},
        {"SyncAFVLocal", "Trocar os pacotes da força de vendas pela pasta on-line em vez do FTP.", T::Chave, "FALSE"},
    });

    const QString vendas = QStringLiteral("Vendas e DAV");
    // Most numbers here have an empty default, which reads as an empty text and not as "0".
    // EcfCodificacaoItem, PdvNMaxParcela and SegtoPadrao give a number when the key is absent.
    RegistraConfigs(vendas, {
        {"Ecf_PlanoVeAtivo", "Ativar planos de venda.", T::Chave, "FALSE"},
        {"ecf_Vendor", "Informar o vendedor nas vendas.", T::Chave, "FALSE"},
        {"EcfEmitirCarne", "Emitir carnê.", T::Chave, "FALSE"},
        {"EcfEmitirDuplicata", "Emitir duplicata.", T::Chave, "FALSE"},
        {"Ecf_InformarNumInterno", "Informar o número interno da venda.", T::Chave, "FALSE"},
        {"Ecf_BloqueioCliBloq", "Bloquear venda a cliente bloqueado.", T::Chave, "FALSE"},
        {"Ecf_BloqueioCliVencido", "Bloquear venda a cliente com contas vencidas.", T::Chave, "FALSE"},
        {"Ecf_ProdAuto", "Produção automática ao fechar o pedido.", T::Chave, "FALSE"},
        {"EcfCodificacaoItem", "Codificação dos itens:", T::Numero, "3", 0, 3},
        {"PdvNDias", "Prazo padrão de venda (dias):", T::Numero, "", 0, 9999},
        {"PdvNMaxParcela", "Número máximo de parcelas:", T::Numero, "1", 0, 999},
        {"PdvDescMaxVnd", "Desconto máximo da venda (%):", T::Decimal, "", 0, 100},
        {"PdvDescMaxItem", "Desconto máximo do item (%):", T::Decimal, "", 0, 100},
        {"Dav_Entrega", "Vendas com entrega.", T::Chave, "FALSE"},
        {"Dav_IndicadorDescAcresItem", "Indicar desconto e acréscimo por item no DAV.", T::Chave, "FALSE"},
        {"DavAtuEstDeposito", "Devoluções voltam ao estoque do depósito.", T::Chave, "FALSE"},
        {"Dev_ItensRecolherNaoMovEst", "Itens a recolher só movimentam o estoque quando recolhidos.", T::Chave, "FALSE"},
        {"dev_SemCupom", "Permitir devolução sem cupom.", T::Chave, "FALSE"},
        {"NaoGeraNFeBonificacao", "Não gerar NF-e de bonificação.", T::Chave, "FALSE"},
        {"AtivaPesqRapidaConsModular", "Ativar a pesquisa rápida nas consultas.", T::Chave, "FALSE"},
        {"BarRestLancamentoSimplificado", "Bar/restaurante: lançamento simplificado.", T::Chave, "FALSE"},
        {"NomeComanda", "Nome da comanda:", T::Texto, ""},
        {"SegtoPadrao", "Segmento padrão de clientes:", T::Numero, "0", 0, 9999},
        {"PORTCC", "Portador padrão de contas a receber em carteira:", T::Numero, "", 0, 9999},
        {"PORTCT", "Portador padrão de vendas com cartão:", T::Numero, "", 0, 9999},
        {"PORTCH", "Portador padrão de cheques:", T::Numero, "", 0, 9999},
        {"COMPRAPORT", "Portador padrão das compras:", T::Numero, "", 0, 9999},
    });
    // Options written without "=" are value and caption at once: "1" stores "1". Only the first
    // one stores an empty value.
    item({.chave = QStringLiteral("EcfTefOperadora"), .pagina = vendas, .legenda = QStringLiteral("Operadora de TEF:"),
          .tipo = T::Escolha,
          .opcoes = {QStringLiteral("=Nenhuma"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}});

    const QString servicos = QStringLiteral("Serviços");
    RegistraConfigs(servicos, {
        {"Servico", "Ativar o módulo de serviços.", T::Chave, "FALSE"},
        {"OsVincularModeloCadastro", "Vincular o modelo ao cadastro na ordem de serviço.", T::Chave, "FALSE"},
        {"SeHabilitaFracao", "Habilitar frações de serviço.", T::Chave, "FALSE"},
        {"SeFracao1", "Nome da fração 1:", T::Texto, ""},
        {"SeFracao2", "Nome da fração 2:", T::Texto, ""},
        {"AtivaSeTempoTamanho", "Serviços por tempo e tamanho.", T::Chave, "FALSE"},
    });
    item({.chave = QStringLiteral("ServCtrl"), .pagina = servicos, .legenda = QStringLiteral("Controle de serviços:"),
          .tipo = T::Escolha,
          .opcoes = {QStringLiteral("=Nenhum"), QStringLiteral("1=Automóveis"), QStringLiteral("2=Animais")}});

    const QString financeiro = QStringLiteral("Financeiro");
    RegistraConfigs(financeiro, {
        {"RECMULTA", "Multa de contas a receber (%):", T::Decimal, "", 0, 100},
        {"RECJUROS", "Juros diários de contas a receber (%):", T::Decimal, "", 0, 100},
        {"RECCARENCIA", "Carência (dias):", T::Numero, "", 0, 9999},
        {"RecCarenciaParaBloqueio", "Carência para bloqueio do cliente (dias):", T::Numero, "", 0, 9999},
        {"GrCodigoContaEcf", "Conta gerencial das vendas a varejo:", T::Texto, ""},
        {"Compra_OpAtuCusto", "Atualizar o custo pela operação da compra.", T::Chave, "FALSE"},
    });

    const QString fiscal = QStringLiteral("Fiscal");
    item({.chave = QStringLiteral("NfeSerie"), .pagina = fiscal, .legenda = QStringLiteral("Série da NF-e:"),
          .tipo = T::Numero, .padrao = QStringLiteral("1"), .minimo = 0, .maximo = 999});
    RegistraConfigs(fiscal, {
        {"FiscalDesabVerificacaoSPED", "Não verificar as pendências antes de gerar o SPED.", T::Chave, "FALSE"},
        {"NotaSeguraNFe", "Enviar as NF-e para a custódia (Nota Segura).", T::Chave, "FALSE"},
        {"NotaSeguraNFCe", "Enviar as NFC-e para a custódia (Nota Segura).", T::Chave, "FALSE"},
        {"NotaSeguraCompras", "Enviar as notas de compra para a custódia (Nota Segura).", T::Chave, "FALSE"},
        {"EmailNotaSegura", "E-mail de acesso à Nota Segura:", T::Texto, ""},
    });
    item({.chave = QStringLiteral("SenhaNotaSegura"), .pagina = fiscal, .legenda = QStringLiteral("Senha da Nota Segura:"),
          .segredo = true});
    item({.chave = QStringLiteral("TipoIntegracaoFiscal"), .pagina = fiscal,
          .legenda = QStringLiteral("Integração de classificação fiscal:"), .tipo = T::Escolha,
          .opcoes = {QStringLiteral("=Nenhuma"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}});
}

// "valor=legenda" -> valor
QString valorDaOpcao(const QString &opcao)
{
    // Cuts at the first "=": "1=Automóveis" gives "1", "=Nenhum" gives an empty text and "3" gives
    // "3". A caption may thus contain "=", but a value may not.
    const qsizetype eq = opcao.indexOf(u'=');
    return eq < 0 ? opcao : opcao.left(eq);
}

} // namespace

RegistroConfig::RegistroConfig() = default;

// The registry is created on the first call, whoever makes it, and the frame's items go in before
// the reference is handed out. Since the first definition of a key wins, a library cannot override
// a frame key through registra(); it needs substitui().
RegistroConfig &RegistroConfig::instancia()
{
    // Allocated once and never deleted, so the registry stays usable from destructors of other
    // static objects at program exit. C++ guarantees that the initialisation runs once even if
    // threads arrive together; later registrations have no lock.
    static RegistroConfig *r = [] {
        auto *novo = new RegistroConfig;
        registraDoFrame(*novo);
        return novo;
    }();
    return *r;
}

// A blank key and a key already present are dropped without a message: after "FTPHOST",
// registering " ftphost " changes nothing, not even the generation.
void RegistroConfig::registra(const ItemConfig &item)
{
    const QString k = item.chave.trimmed().toUpper();
    if (k.isEmpty() || indice_.contains(k)) return;
    // The size before the append is the position the new item will get, so the index has to be
    // written first. Items are never removed, which keeps the stored positions valid.
    indice_.insert(k, itens_.size());
    itens_.append(item);
    // The index holds the upper-cased key, but the item keeps the spelling it was registered with,
    // less the blanks around; that spelling is the one used for files, messages and logs.
    itens_.last().chave = item.chave.trimmed();
    ++geracao_;
}

// Replaces the whole definition, not just the members the caller filled in: whatever is left unset
// goes back to the ItemConfig default. To add only a button or a check, start from a copy of the
// item ItemDaConfig returns. An unknown key is simply registered.
void RegistroConfig::substitui(const ItemConfig &item)
{
    const auto i = indice_.constFind(item.chave.trimmed().toUpper());
    if (i == indice_.constEnd()) {
        registra(item);
        return;
    }
    // The first registered spelling survives the replacement, so the key's name in the file does
    // not change with the library that redefines it. The position in the list stays too, and the
    // index needs no update.
    const QString chave = itens_[*i].chave;
    itens_[*i] = item;
    itens_[*i].chave = chave;
    ++geracao_;
}

// Returns a pointer into itens_, or null for an unknown or blank key. Adding an item can move the
// list's storage, so use the pointer at once and do not keep it across a registration.
const ItemConfig *RegistroConfig::busca(const QString &chave) const
{
    // Most callers spell the key exactly as registered: try that first.
    auto i = indice_.constFind(chave.toUpper());
    // Reached only when the direct lookup fails, so the cost of trimming falls on keys with blanks
    // around them and on unknown ones.
    if (i == indice_.constEnd()) i = indice_.constFind(chave.trimmed().toUpper());
    return i == indice_.constEnd() ? nullptr : &itens_[*i];
}

// A page registered in several pieces, as "Empresa" is, appears once, at the place of its first
// item.
QStringList RegistroConfig::paginas() const
{
    QStringList p;
    for (const ItemConfig &i : itens_)
        if (!p.contains(i.pagina)) p << i.pagina;
    return p;
}

// The page name is compared exactly, case and accents included; an unknown page gives an empty
// list. The pointers have the same short life as the one from busca().
QList<const ItemConfig *> RegistroConfig::daPagina(const QString &pagina) const
{
    QList<const ItemConfig *> r;
    for (const ItemConfig &i : itens_)
        if (i.pagina == pagina) r << &i;
    return r;
}

void RegistraConfig(const ItemConfig &item)
{
    RegistroConfig::instancia().registra(item);
}

// The texts are copied into QStrings, so the table may be a temporary. If this is the first use of
// the registry, the frame's own items are registered before these.
void RegistraConfigs(const QString &pagina, std::initializer_list<DefConfig> tabela)
{
    adiciona(RegistroConfig::instancia(), pagina, tabela);
}

const ItemConfig *ItemDaConfig(const QString &chave)
{
    return RegistroConfig::instancia().busca(chave);
}

// A key nobody registered counts as not secret, so a secret has to be registered before code asks
// this about it.
bool ConfigSecreta(const QString &chave)
{
    const ItemConfig *i = ItemDaConfig(chave);
    return i && i->segredo;
}

QStringList NomesDosSegredos()
{
    QStringList nomes;
    for (const ItemConfig &i : RegistroConfig::instancia().itens())
        if (i.segredo) nomes << i.chave;
    return nomes;
}

const QStringList &SiglasDosEstados()
{
    // The blank ending the first piece matters: the two literals are joined before the split, and
    // without it "RR" and "RS" would become one code, "RRRS". Codes are separated by exactly one
    // blank, because split() keeps empty parts.
    static const QStringList siglas = QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR "
                                                     "RS SC SE SP TO")
                                          .split(u' ');
    return siglas;
}

namespace {

// A bound as a person writes it: 65535, 0,5.
QString numeroLegivel(double n)
{
    // A whole bound is written without decimals (100 gives "100"), any other with two (0.5 gives
    // "0,50"), so a bound finer than hundredths would be shown rounded. QString::number always
    // writes a point, whatever the locale, hence the replacement.
    return QString::number(n, 'f', n == std::floor(n) ? 0 : 2).replace(u'.', u',');
}

}  // namespace

// Checks in a fixed order and returns the first reason found: line breaks, then the rules of the
// kind, then the item's own check. It changes nothing; the caller has to repeat the trimming and
// upper-casing when it stores the value.
QString ValidaConfig(const ItemConfig &item, const QString &valor)
{
    const QString v = item.maiusculas ? valor.trimmed().toUpper() : valor.trimmed();
    // Looks at the raw text, not at `v`: trimming would already have removed a break at the end,
    // and "abc\n" would pass. It also matters for secrets, which are stored untrimmed.
    if (valor.contains(u'\n') || valor.contains(u'\r'))
        return QStringLiteral("%1: o valor não pode ter quebras de linha.").arg(item.chave);
    switch (item.tipo) {
    case TipoConfig::Chave:
        // The comparison is exact, so "true" is refused unless the item sets `maiusculas`.
        if (!v.isEmpty() && v != QLatin1String("TRUE") && v != QLatin1String("FALSE"))
            return QStringLiteral("%1: informe TRUE ou FALSE (ou deixe vazio para voltar ao padrão).").arg(item.chave);
        break;
    case TipoConfig::Numero:
    case TipoConfig::Decimal: {
        // Digits with at most one decimal part: "12" and "12,5" match; "1.234,56", ",5" and "+3"
        // do not. The minus sign is let through here only so that the next test can give a clearer
        // reason.
        static const QRegularExpression numero(QStringLiteral("^-?[0-9]+([.,][0-9]+)?$"));
        if (v.isEmpty()) break;
        if (!numero.match(v).hasMatch())
            return QStringLiteral("%1: \"%2\" não é um número.").arg(item.chave, v);
        // Applies whatever the range says, so a minimo below zero would have no effect.
        if (v.startsWith(u'-'))
            return QStringLiteral("%1: o valor não pode ser negativo (\"%2\").").arg(item.chave, v);
        // Also catches a thousands separator: "1.000" is refused for a whole number instead of
        // being read as 1. For a Decimal the same text passes and means 1.
        if (item.tipo == TipoConfig::Numero && (v.contains(u'.') || v.contains(u',')))
            return QStringLiteral("%1: informe um número inteiro, sem casas decimais (\"%2\").").arg(item.chave, v);
        bool cabe = true;
        // Whole numbers must fit an int: 2147483647 passes, 3000000000 gets the "too big" answer
        // before the range is looked at. A Decimal skips this and `cabe` stays true.
        if (item.tipo == TipoConfig::Numero) v.toInt(&cabe);
        if (!cabe) return QStringLiteral("%1: o número \"%2\" é grande demais.").arg(item.chave, v);
        // Both bounds are accepted values: with 0 to 100, "100" passes and "100,01" is refused.
        // Equal bounds, such as the default pair of zeros, switch the test off.
        if (item.maximo > item.minimo) {
            const double n = QString(v).replace(u',', u'.').toDouble();
            if (n < item.minimo || n > item.maximo)
                return QStringLiteral("%1: o valor vai de %2 a %3 (\"%4\").")
                    .arg(item.chave, numeroLegivel(item.minimo), numeroLegivel(item.maximo), v);
        }
        break;
    }
    case TipoConfig::Pasta:
        // A folder named per branch ("#CNPJ") is checked when a branch uses it.
        if (!v.isEmpty() && !v.contains(QLatin1String("#CNPJ"), Qt::CaseInsensitive)) {
            // The test runs on the Linux reading of the path, so "C:\dados" is looked for as
            // "/dados". The messages quote the text as typed, and the typed form is also what gets
            // stored.
            const QFileInfo f(NormalizaCaminho(v));
            // Tested before the write permission, since a missing folder is not writable either
            // and would get the wrong reason.
            if (!f.isDir()) return QStringLiteral("%1: a pasta \"%2\" não existe.").arg(item.chave, v);
            if (!f.isWritable()) return QStringLiteral("%1: não é possível gravar na pasta \"%2\".").arg(item.chave, v);
        }
        break;
    case TipoConfig::Escolha: {
        // Empty is accepted even when no option has an empty value. Otherwise the text must equal
        // an option's value, case included: for DATAORDEM "MDY" passes, "mdy" and the caption do
        // not.
        bool achou = v.isEmpty();
        for (const QString &o : item.opcoes) achou = achou || valorDaOpcao(o) == v;
        if (!achou) {
            QStringList validos;
            // The empty value is left out of the list because the message already says the field
            // may be left blank; for EcfTefOperadora it reads "use 1, 2, 3, 4".
            for (const QString &o : item.opcoes)
                if (!valorDaOpcao(o).isEmpty()) validos << valorDaOpcao(o);
            return QStringLiteral("%1: \"%2\" não é uma opção (use %3 ou deixe vazio).")
                .arg(item.chave, v, validos.join(QStringLiteral(", ")));
        }
        break;
    }
    // Nothing about the kind is checked: a file path may name a file that does not exist.
    case TipoConfig::Texto:
    case TipoConfig::Arquivo:
        break;
    }
    // Runs last, so the item's function can count on a trimmed, non-empty text that already
    // satisfies its kind. Skipping it for an empty value keeps clearing a setting possible.
    if (item.valida && !v.isEmpty()) {
        const QString erro = item.valida(v);
        if (!erro.isEmpty()) return QStringLiteral("%1: %2").arg(item.chave, erro);
    }
    return QString();
}

QString ValorMostrado(const ItemConfig &item, const QString &valor)
{
    if (!item.segredo) return valor;
    // The mask has a fixed length, so it does not tell how long the secret is.
    return valor.isEmpty() ? QString() : QStringLiteral("********");
}

QString PadraoLido(const ItemConfig &item)
{
    // Only a switch whose default is exactly "FALSE" becomes empty; a switch on by default gives
    // "TRUE" and FTPPORTA gives "21". Code that tests an absent switch against "FALSE" would
    // therefore miss it.
    return item.tipo == TipoConfig::Chave && item.padrao == QLatin1String("FALSE") ? QString() : item.padrao;
}

QString ValorAtualConfig(const ItemConfig &item)
{
    if (item.segredo) {
        const QString v = LeSegredo(item.chave);
        // For a secret, an empty result counts as not set and gives the default. The branch below
        // differs: value_or() supplies the default only when there is no value at all, so an empty
        // text held there is returned as it is.
        return v.isEmpty() ? item.padrao : v;
    }
    return LeConfigNoArquivo(item.secao, item.chave).value_or(item.padrao);
}

// Works in two phases: the loop only checks and collects, and the writing starts after the last
// value has passed. One bad value among ten therefore leaves the other nine unwritten as well.
QString AplicaConfiguracoes(const QList<QPair<QString, QString>> &valores, const QString &origem)
{
    QList<QPair<QString, QString>> gravar;
    QStringList nomes;
    for (const auto &[chave, valor] : valores) {
        const ItemConfig *item = ItemDaConfig(chave);
        if (!item)
            return QStringLiteral("A configuração %1 não existe (veja a lista com --settings).").arg(chave.trimmed());
        const QString erro = ValidaConfig(*item, valor);
        if (!erro.isEmpty()) return erro;
        // Switches and choices are kept exactly; blanks around a typed text are not meant.
        const QString guardado = item->segredo ? valor : valor.trimmed();
        // Uses the registered spelling of the key, not the caller's, so "ftphost" is written as
        // FTPHOST. The upper-casing mirrors the one in ValidaConfig; without it, "sp" would be
        // approved as "SP" but stored as "sp".
        gravar << qMakePair(item->chave, item->maiusculas ? guardado.toUpper() : guardado);
        nomes << item->chave;
    }
    // An empty list counts as success, with no write and no log entry.
    if (gravar.isEmpty()) return QString();
    QString erro;
    if (!GravaConfiguracoes(gravar, &erro)) return erro;
    // Logged only after the write succeeded, and with the key names alone, because the batch may
    // contain passwords. The two-argument arg() fills both places in one pass, so a "%2" inside
    // `origem` is not taken for a placeholder.
    RegistraLog(QStringLiteral("Configurações gravadas (%1): %2").arg(origem, nomes.join(QStringLiteral(", "))));
    return QString();
}
